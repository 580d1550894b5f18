/*
 * Draws a frame in layers: the 3D world, possibly at a reduced size and then stretched to the
 * window, then title cards, the interface and the overlays at full resolution. The Renderer owns
 * the GPU resources for this, and init has to succeed before render is called. FrameContext lets
 * an overlay put a further 3D view inside a box of the picture. render also records in last_ what
 * it laid out, which layout_json and screenshot use to describe the latest picture.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>
#include <stb_image_write.h>

#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "platform/files/written_file.h"
#include "platform/frontend/ad_screen.h"
#include "platform/render/title_card.h"
#include "platform/render/turn_card.h"
#include "platform/ui/stick_area.h"
#include "platform/video/video_player.h"

namespace outpost::render {

void FrameContext::draw_world(const View& view, const PixelBox& box) {
    // Quads gathered so far belong beneath this view, so they have to be drawn before it.
    quads.flush();
    auto x = static_cast<GLint>(box.pos.x), w = static_cast<GLsizei>(box.size.x);
    auto h = static_cast<GLsizei>(box.size.y);
    // GL counts rows from the bottom: in a window 720 high, a box at y 100 and 200 tall starts at
    // 720 - 100 - 200 = 420.
    auto y = static_cast<GLint>(window.y - box.pos.y - box.size.y);
    if (w <= 0 || h <= 0) return;
    View high = view;
    high.atmosphere = false;
    high.first_person = false;
    // Each side keeps at least one pixel: 200 at scale 0.5 becomes 100, while 1 at 0.25 would
    // round to 0.
    glm::ivec2 small(std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale))),
                     std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale))));
    if (scale < 1 && boxed && boxed->begin(small)) {
        // drawn over what the box held, as it is at full resolution
        boxed->take({w, h}, {x, y});
        glClear(GL_DEPTH_BUFFER_BIT);
        scene.draw(world, high);
        boxed->show({w, h}, {x, y});
    } else {
        glViewport(x, y, w, h);
        // glClear ignores the viewport, so without the scissor the depth of the whole window would
        // be cleared. Colour is left alone in both branches, which keeps the picture behind the
        // view.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glClear(GL_DEPTH_BUFFER_BIT);
        scene.draw(world, high);
        glDisable(GL_SCISSOR_TEST);
    }
    // The quads that follow are placed against the whole window, so its viewport is put back.
    glViewport(0, 0, static_cast<GLsizei>(window.x), static_cast<GLsizei>(window.y));
}

Renderer::Renderer(const RendererConfig& config)
    : config_(config), sprites_(config.sprite_folder),
      ui_(quads_, Fonts{font_, display_}, sprites_, skin_) {}

// The body font, quads, scene and effects are required, and the first to fail ends the start with
// its message in `err`. Problems with the display face or the skin go to errors_ instead, for
// take_errors to hand out.
bool Renderer::init(std::string& err) {
    if (!font_.load(config_.font_file, err) || !quads_.init(err) || !scene_.init(err) ||
        !effects_.init(err))
        return false;
    // Without its skin or its display face the interface is still all there, drawn plainer.
    std::string why;
    display_read_ =
        !config_.display_font_file.empty() && display_.load(config_.display_font_file, why);
    // Titles still need a loaded font, so the body face is loaded in its place. With no display
    // font configured `why` is empty and nothing is reported.
    if (!display_read_) {
        if (!why.empty()) errors_.push_back(why + "; titles are set in the body face");
        display_.load(config_.font_file, why);
    }
    if (!config_.skin_folder.empty() && !skin_.load(config_.skin_folder, why))
        errors_.push_back(why + "; the interface is drawn without it");
    return true;
}

// Returns the renderer's own messages first, then the scene's, then the sprites'. Its own list is
// emptied, so a caller asking after each frame gets a message once.
std::vector<std::string> Renderer::take_errors() {
    std::vector<std::string> out = scene_.take_errors();
    out.insert(out.begin(), errors_.begin(), errors_.end());
    errors_.clear();
    for (std::string& s : sprites_.take_errors()) out.push_back(std::move(s));
    return out;
}

void Renderer::set_graphics(const GraphicsQuality& q) {
    graphics_ = q;
    scene_.set_shadow_size(q.shadow_size);
    effects_.set_detail(q.effects);
}

// Everything is released before anything is built again, because init overwrites the GL names it
// holds. On false the renderer is only partly rebuilt.
bool Renderer::restore_gpu(std::string& err) {
    font_.release();
    display_.release();
    sprites_.release();
    quads_.release();
    scene_.release();
    effects_.release();
    view_.release();
    boxed_.release();
    // A reduced view that couldn't be set up before gets another try.
    view_failed_ = false;
    if (!quads_.init(err) || !scene_.init(err) || !effects_.init(err)) return false;
    // the skin's atlas is read again from its file: it was decoded straight into the texture
    std::string why;
    skin_.release();
    if (!config_.skin_folder.empty() && !skin_.load(config_.skin_folder, why))
        errors_.push_back(why + "; the interface is drawn without it");
    return true;
}

void Renderer::render(World& world, glm::ivec2 size, const InputMapper* mapper) {
    size_ = size;
    glm::vec2 win(size);
    glViewport(0, 0, size.x, size.y);
    // Clearing depth obeys the depth mask, so writing must be on before the glClear below.
    glDepthMask(GL_TRUE);

    Camera* cam = nullptr;
    // The first enabled camera on the main camera's object is used. Without one the world isn't
    // drawn and the background is black, but the interface still appears.
    if (SceneObject* o = world.main_camera()) {
        cameras_.clear();
        o->get_components(cameras_);
        for (Camera* c : cameras_)
            if (c->enabled()) {
                cam = c;
                break;
            }
    }
    // The last column of the inverted view matrix is the camera's position in the world.
    glm::vec3 eye = cam ? glm::vec3(glm::inverse(cam->view_matrix())[3]) : glm::vec3(0.0f);
    scene_.prepare(world, eye);
    glm::ivec2 view_px = scale_.view_size(size);
    bool scaled = cam && view_px != size && !view_failed_;
    // The failure is remembered, so later frames draw straight at the window's size instead of
    // trying again each time.
    if (scaled && !view_.begin(view_px)) {
        view_failed_ = true;
        scaled = false;
    }
    if (!scaled) glViewport(0, 0, size.x, size.y);
    glm::vec4 bg = cam ? cam->background : glm::vec4(0, 0, 0, 1);
    glClearColor(bg.x, bg.y, bg.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cam) {
        scene_.draw(world, View{cam->view_matrix(), cam->projection_matrix()});
        effects_.draw(world, cam->view_matrix(), cam->projection_matrix(), scene_.models());
    }

    // The stretched world has to be in the window before any quad is drawn, so that the interface
    // lies over it at full resolution.
    if (scaled) {
        view_.show(size);
        glViewport(0, 0, size.x, size.y);
    }
    quads_.begin(win);
    layout_ui(world, win, layout_, cutouts_);
    last_.cutouts = cutouts_;
    last_.own.clear();
    if (upright(win)) {
        // the game under the card goes on as it may, unseen and untouched
        last_.ui = nullptr;
        last_.ads = AdScreen{};
        last_.own = draw_turn_card(quads_, ui_, win, inside_cutouts(win, cutouts_));
        quads_.flush();
        return;
    }
    // Title cards are drawn before the interface, so its controls and the overlays stay on top of
    // them.
    videos_.clear();
    world.find_components(videos_);
    for (const VideoPlayer* v : videos_)
        if (v->enabled()) draw_title_card(quads_, ui_, *v, win.x, win.y);

    ui_.draw(layout_, mapper, controls_hidden_);
    FrameContext frame{world,  layout_, win,       scene_,
                       quads_, ui_,     last_.own, scaled ? scale_.value(size) : 1.0f,
                       &boxed_};
    for (auto& o : overlays_) o->draw(frame);
    bool stick_area = std::any_of(layout_.items.begin(), layout_.items.end(), [](const UiItem& i) {
        return i.object->get_component<StickArea>() != nullptr;
    });
    // The stick is shown only when devices are in use and the layout has an area for it.
    if (mapper && stick_area) ui_.stick(mapper->stick());
    quads_.flush();
    last_.ui = &layout_;
    last_.ads = ad_screen(world, win, cutouts_);
}

// Swaps a lower-case ".png" ending for the new one and otherwise appends: "a.png" and "a" both
// give "a.layout.json", while "a.PNG" gives "a.PNG.layout.json".
std::string layout_file_for(const std::string& png) {
    std::string base = png;
    if (base.size() >= 4 && base.compare(base.size() - 4, 4, ".png") == 0)
        base.resize(base.size() - 4);
    return base + ".layout.json";
}

std::string Renderer::layout_json() {
    last_.size = size_;
    return render::layout_json(last_, ui_);
}

bool Renderer::screenshot(const std::string& file, std::string& err) {
    int w = size_.x, h = size_.y;
    if (w <= 0 || h <= 0) {
        err = "nothing has been drawn yet";
        return false;
    }
    std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    // Rows are packed to 4 bytes by default. At a width of 101 a row of 303 bytes would take 304
    // and run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    // the picture's rows go from the top down; the window's from the bottom up
    std::vector<unsigned char> flipped(px.size());
    size_t row = static_cast<size_t>(w) * 3;
    for (int y = 0; y < h; ++y)
        std::copy_n(px.data() + static_cast<size_t>(h - 1 - y) * row, row,
                    flipped.data() + static_cast<size_t>(y) * row);
    std::string png, why;
    // The PNG is encoded into memory first, so the file isn't touched if encoding fails.
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data),
                                              static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 3, flipped.data(), static_cast<int>(row)) ||
        !write_whole_file(file, png, why)) {
        // `why` is filled by the file write, so after a failed encoding the message has no
        // bracketed reason.
        err = "cannot write the screenshot '" + file + "'" + (why.empty() ? "" : " (" + why + ")");
        return false;
    }
    std::string lf = layout_file_for(file);
    if (!write_whole_file(lf, layout_json(), why)) {
        err = "cannot write the screenshot's layout '" + lf + "' (" + why + ")";
        std::remove(file.c_str()); // a picture without its layout is half a screenshot
        return false;
    }
    return true;
}

} // namespace outpost::render
