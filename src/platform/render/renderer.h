#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/frontend/input_mapper.h"
#include "platform/frontend/render_scale.h"
#include "platform/frontend/ui_layout.h"
#include "platform/render/effects_renderer.h"
#include "platform/render/font.h"
#include "platform/render/frame_overlay.h"
#include "platform/render/graphics_quality.h"
#include "platform/render/layout_file.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/quad_batch.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprites.h"
#include "platform/render/ui_renderer.h"

namespace outpost {
class Camera;
class VideoPlayer;
class World;
} // namespace outpost

namespace outpost::render {

struct RendererConfig {
    std::string font_file;
    std::string display_font_file; // titles and figures; the body face where it cannot be read
    std::string sprite_folder;
    std::string skin_folder; // the interface's skin (ui.json); drawn plain where it cannot be read
};

// One frame of the window, in this order: the main camera's view of the shapes (cleared to
// its background), playing videos over it, the interfaces of enabled canvases, the
// overlays of later layers, and the touch stick while a finger holds it on the stick's area.
// A window taller than wide shows a card asking for the phone to be turned instead. Below a
// render scale of 1 the camera's view is drawn off screen at that share of the window and
// stretched over it; everything after it is drawn at the window's own resolution.
class Renderer {
public:
    explicit Renderer(const RendererConfig& config);
    bool init(std::string& err);
    // Makes every GL object again from what is loaded (shaders, meshes, models' buffers and
    // textures, the shadow map, the font's and the sprites' textures, the off-screen view),
    // as after a context was lost and given back. The game's state is not touched.
    bool restore_gpu(std::string& err);
    RenderScale& scale() { return scale_; }
    // Sprites not here yet wait for their package (Sprites::wait_for).
    void sprites_wait_for(const Assets* assets, std::string relative) {
        sprites_.wait_for(assets, std::move(relative));
    }
    const RenderScale& scale() const { return scale_; }

    void render(World& world, glm::ivec2 size, const InputMapper* mapper);
    // The window's time moves on by a frame of `seconds`: the interface's fades follow it.
    void advance(double seconds) { ui_.advance(seconds); }
    // The device's cut-outs, which the interface and the ads keep clear of.
    void set_cutouts(Insets c) { cutouts_ = c; }
    // The interface as last laid out; its objects hold until the world steps again.
    const UiLayout& layout() const { return layout_; }
    UiLayout& layout() { return layout_; }
    void add_overlay(std::unique_ptr<FrameOverlay> o) { overlays_.push_back(std::move(o)); }
    // The on-screen controls are left out (an overlay shows them its own way).
    void hide_touch_controls(bool hide) { controls_hidden_ = hide; }
    size_t shapes_drawn() const { return scene_.shapes_drawn(); }
    // The graphics setting's shadows and effects, from the next frame on.
    void set_graphics(const GraphicsQuality& q);
    const GraphicsQuality& graphics() const { return graphics_; }
    int shadow_size() const { return scene_.shadow_size(); }
    EffectDetail effect_detail() const { return effects_.detail(); }
    // What could not be drawn since last asked (fonts, the skin, models, shapes, sprites),
    // one line each.
    std::vector<std::string> take_errors();

    // Writes the frame last rendered as a PNG, and beside it NAME.layout.json with the
    // window box of every laid-out interface object, for checks of the picture.
    bool screenshot(const std::string& file, std::string& err);
    // That layout as it is written: the frame's size and each item's path and box.
    std::string layout_json();

private:
    RendererConfig config_;
    glm::ivec2 size_{0, 0};
    Font font_;
    Font display_;
    bool display_read_ = false;
    Sprites sprites_;
    Skin skin_;
    std::vector<std::string> errors_;
    Insets cutouts_;
    QuadBatch quads_;
    SceneRenderer scene_;
    EffectsRenderer effects_;
    UiRenderer ui_;
    UiLayout layout_;
    GraphicsQuality graphics_;
    LayoutFrame last_; // what the layout file says of the frame last rendered
    bool controls_hidden_ = false;
    std::vector<std::unique_ptr<FrameOverlay>> overlays_;
    RenderScale scale_;
    OffscreenTarget view_;
    OffscreenTarget boxed_;    // a world in a box (the minimap), at the same scale
    bool view_failed_ = false; // this GL cannot draw off screen: the view goes to the window
    // What a frame finds, kept so that its room is not asked for again each frame.
    std::vector<Camera*> cameras_;
    std::vector<VideoPlayer*> videos_;
};

// Where the layout of a screenshot goes: "shots/menu.png" -> "shots/menu.layout.json".
std::string layout_file_for(const std::string& png_file);

} // namespace outpost::render
