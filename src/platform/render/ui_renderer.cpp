#include "platform/render/ui_renderer.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace outpost::render {

namespace {
constexpr int kClickedFrames = 8; // how long a click shows, for clicks that no pointer made
} // namespace

bool UiRenderer::pressed(const Button& b, const InputMapper* mapper) {
    auto [it, fresh] = clicks_.try_emplace(b.object().serial());
    ClickSeen& c = it->second;
    if (fresh) c.clicks = b.clicks;
    c.used = true;
    if (b.clicks != c.clicks) {
        c.clicks = b.clicks;
        c.frames_left = kClickedFrames;
    } else if (c.frames_left > 0) {
        --c.frames_left;
    }
    return c.frames_left > 0 || (mapper && mapper->holds(&b));
}

void UiRenderer::text(const PixelBox& box, const std::string& s, float size, glm::vec4 color) {
    if (s.empty() || color.w <= 0) return;
    int px = Font::clamp_px(size);
    std::vector<std::string> lines = font_.wrap(s, px, std::max(box.size.x, 1.0f));
    float lh = font_.line_height(px);
    float top = box.pos.y + (box.size.y - lh * static_cast<float>(lines.size())) * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        float w = font_.width(lines[i], px);
        glm::vec2 at{box.pos.x + (box.size.x - w) * 0.5f,
                     top + lh * static_cast<float>(i) + font_.ascent(px)};
        font_.draw(batch_, lines[i], glm::round(at), px, color);
    }
}

TextInk UiRenderer::ink(const PixelBox& box, const std::string& s, float size) {
    TextInk out;
    out.px = Font::clamp_px(size);
    std::vector<std::string> lines = font_.wrap(s, out.px, std::max(box.size.x, 1.0f));
    float lh = font_.line_height(out.px), widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, font_.width(l, out.px));
    float h = lh * static_cast<float>(lines.size());
    out.box = {{box.pos.x + (box.size.x - widest) * 0.5f, box.pos.y + (box.size.y - h) * 0.5f},
               {widest, h}};
    return out;
}

void UiRenderer::draw_item(const UiItem& item, bool down) {
    SceneObject& o = *item.object;
    const Button* button = o.get_component<Button>();
    bool faded = button && !button->usable;
    if (const Image* img = o.get_component<Image>(); img && img->enabled()) {
        glm::vec4 c = img->color;
        PixelBox box = item.box;
        if (down) {
            c = glm::vec4(glm::vec3(c) * 0.7f, c.w);
            glm::vec2 inset = box.size * 0.03f;
            box.pos += inset;
            box.size -= inset * 2.0f;
        }
        if (faded) c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(0.5f), 0.6f), c.w * 0.7f);
        PixelBox shown = box;
        shown.size.x *= img->fill; // the Image keeps it within 0..1
        GLuint tex = sprites_.texture(img->sprite);
        if (tex)
            batch_.quad(shown, c, tex, QuadMode::Texture, {0, 0}, {img->fill, 1});
        else
            batch_.quad(shown, c);
    }
    if (const Text* t = o.get_component<Text>(); t && t->enabled()) {
        glm::vec4 c = t->color;
        if (faded) c.w *= 0.6f;
        text(item.box, t->text, t->font_size * item.scale, c);
    }
}

void UiRenderer::redraw(const UiItem& i) {
    draw_item(i, false);
}

void UiRenderer::draw(const UiLayout& ui, const InputMapper* mapper) {
    for (auto& [k, c] : clicks_) c.used = false;
    for (const UiItem& i : ui.items) {
        const Button* button = i.object->get_component<Button>();
        draw_item(i, button && pressed(*button, mapper));
    }
    std::erase_if(clicks_, [](const auto& e) { return !e.second.used; });
}

void UiRenderer::stick(const InputMapper::Stick& s) {
    if (!s.active) return;
    float r = s.radius;
    batch_.quad({s.origin - glm::vec2(r), glm::vec2(2 * r)}, {1, 1, 1, 0.18f});
    glm::vec2 off = s.pos - s.origin;
    if (float len = glm::length(off); len > r) off *= r / len;
    float k = r * 0.45f;
    batch_.quad({s.origin + off - glm::vec2(k), glm::vec2(2 * k)}, {1, 1, 1, 0.45f});
}

} // namespace outpost::render
