#include "platform/render/ui_renderer.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace outpost::render {

namespace {

constexpr int kClickedFrames = 8; // how long a click shows, for clicks that no pointer made
constexpr float kPressedShrink = 0.95f;
constexpr float kPressedLight = 0.22f; // of the way to white

// The screen an object belongs to: its ancestor (or itself) that a canvas holds directly;
// none for a canvas's own object.
uint64_t screen_of(const SceneObject& o) {
    const SceneObject* at = &o;
    while (const SceneObject* p = at->parent()) {
        if (p->get_component<Canvas>()) return at->serial();
        at = p;
    }
    return 0;
}

// Where the first of `lines` lines sits so that their capitals stand centred in the box.
float first_baseline(const Font& font, int px, size_t lines, const PixelBox& box) {
    float block =
        font.line_height(px) * static_cast<float>(lines > 0 ? lines - 1 : 0) + font.cap_height(px);
    return box.pos.y + (box.size.y - block) * 0.5f + font.cap_height(px);
}

PixelBox shrunk(const PixelBox& b, glm::vec2 centre, float k) {
    return {centre + (b.pos - centre) * k, b.size * k};
}

// Part of an on-screen control (a button that holds a control, or what is drawn on it).
bool on_screen_control(const SceneObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const Button* b = t->object().get_component<Button>(); b && !b->control.empty())
            return true;
    return false;
}
} // namespace

// Tells whether a button looks held, by comparing its click count with the last one seen. A button
// seen for the first time takes its count as it is, so old clicks do not show. A new click sets 8,
// and the look lasts for that frame and the next seven. Each call counts one frame down.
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

TextInk UiRenderer::ink(const PixelBox& box, const std::string& s, float size, bool display) {
    Font& font = display ? fonts_.display : fonts_.body;
    TextInk out;
    out.px = Font::clamp_px(size);
    std::vector<std::string> lines = font.wrap(s, out.px, std::max(box.size.x, 1.0f));
    float lh = font.line_height(out.px), widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, font.width(l, out.px));
    float h = lh * static_cast<float>(lines.size());
    // the lines' boxes, placed as text() places their capitals
    float first = first_baseline(font, out.px, lines.size(), box) - font.ascent(out.px);
    out.box = {{box.pos.x + (box.size.x - widest) * 0.5f, first}, {widest, h}};
    return out;
}

void UiRenderer::text(const PixelBox& box, const std::string& s, float size, glm::vec4 color,
                      bool display, float align) {
    if (s.empty() || color.w <= 0) return;
    Font& font = display ? fonts_.display : fonts_.body;
    int px = Font::clamp_px(size);
    std::vector<std::string> lines = font.wrap(s, px, std::max(box.size.x, 1.0f));
    float lh = font.line_height(px);
    float baseline = first_baseline(font, px, lines.size(), box);
    // A soft shadow under light text keeps it readable over the view and over sand.
    bool light = color.x + color.y + color.z > 1.5f;
    float drop = std::max(1.0f, static_cast<float>(px) / 16.0f);
    for (size_t i = 0; i < lines.size(); ++i) {
        float w = font.width(lines[i], px);
        glm::vec2 at{box.pos.x + (box.size.x - w) * align, baseline + lh * static_cast<float>(i)};
        at = glm::round(at);
        if (light)
            font.draw(batch_, lines[i], at + glm::vec2(drop * 0.5f, drop), px,
                      {0, 0, 0, color.w * 0.55f});
        font.draw(batch_, lines[i], at, px, color);
    }
}

void UiRenderer::nine(const SkinSprite& s, const PixelBox& box, glm::vec4 c, float border) {
    border = std::min({border, box.size.x * 0.5f, box.size.y * 0.5f});
    float bt = s.border; // the border in the atlas
    float xs[4] = {box.pos.x, box.pos.x + border, box.pos.x + box.size.x - border,
                   box.pos.x + box.size.x};
    float ys[4] = {box.pos.y, box.pos.y + border, box.pos.y + box.size.y - border,
                   box.pos.y + box.size.y};
    float us[4] = {s.pos.x, s.pos.x + bt, s.pos.x + s.size.x - bt, s.pos.x + s.size.x};
    float vs[4] = {s.pos.y, s.pos.y + bt, s.pos.y + s.size.y - bt, s.pos.y + s.size.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            PixelBox b{{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}};
            batch_.quad(b, c, skin_.texture(), QuadMode::Texture, skin_.uv({us[i], vs[j]}),
                        skin_.uv({us[i + 1], vs[j + 1]}));
        }
}

bool UiRenderer::skin_sprite(const std::string& name, const PixelBox& box, glm::vec4 c, float scale,
                             float fill) {
    const SkinSprite* s = skin_.texture() ? skin_.find(name) : nullptr;
    if (!s) return false;
    if (s->border > 0) {
        PixelBox shown = box;
        shown.size.x *= fill;
        if (shown.size.x > 0.5f) nine(*s, shown, c, s->border / skin_.pixels_per_unit() * scale);
        return true;
    }
    // Whole: fitted inside the box with its own shape, centred; a fill cuts it from the left.
    float k = std::min(box.size.x / s->size.x, box.size.y / s->size.y);
    glm::vec2 size = s->size * k;
    PixelBox shown{box.centre() - size * 0.5f, size};
    shown.size.x *= fill;
    glm::vec2 uv0 = skin_.uv(s->pos);
    glm::vec2 uv1 = skin_.uv(s->pos + glm::vec2(s->size.x * fill, s->size.y));
    batch_.quad(shown, c, skin_.texture(), QuadMode::Texture, uv0, uv1);
    return true;
}

void UiRenderer::draw_item(const UiItem& item, const Look& look) {
    SceneObject& o = *item.object;
    const Button* button = o.get_component<Button>();
    bool faded = button && !button->usable;
    PixelBox box = look.down ? shrunk(item.box, look.centre, kPressedShrink) : item.box;
    if (const Image* img = o.get_component<Image>(); img && img->enabled()) {
        glm::vec4 c = img->color;
        if (look.down) c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1), kPressedLight), c.w);
        if (faded) c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(0.42f), 0.55f), c.w * 0.85f);
        c.w *= look.alpha;
        std::string sprite = img->sprite;
        // a button's own plate shows how it stands, where the skin has that look
        if (button && skin_.texture()) {
            std::string state = sprite + (faded ? "_off" : look.down ? "_pressed" : "");
            if (state != sprite && skin_.find(state)) sprite = state;
        }
        if (!skin_sprite(sprite, box, c, item.scale, img->fill)) {
            PixelBox shown = box;
            shown.size.x *= img->fill; // the Image keeps it within 0..1
            GLuint tex = sprites_.texture(img->sprite);
            if (sprites_.is_placeholder(tex)) c = glm::make_vec4(Sprites::kPlaceholder);
            if (tex)
                batch_.quad(shown, c, tex, QuadMode::Texture, {0, 0}, {img->fill, 1});
            else
                batch_.quad(shown, c);
        }
    }
    if (const Text* t = o.get_component<Text>(); t && t->enabled()) {
        glm::vec4 c = t->color;
        if (faded) c.w *= 0.6f;
        c.w *= look.alpha;
        float scale = look.down ? kPressedShrink : 1.0f;
        text(box, t->text, t->font_size * item.scale * scale, c, t->font == "display", t->align);
    }
}

void UiRenderer::redraw(const UiItem& i) {
    draw_item(i, Look{});
}

float UiRenderer::screen_alpha(uint64_t screen) {
    if (!screen) return 1;
    auto [it, fresh] = screens_.try_emplace(screen);
    if (fresh) it->second.since = now_;
    it->second.used = true;
    return static_cast<float>(std::clamp((now_ - it->second.since) / kFade, 0.0, 1.0));
}

void UiRenderer::draw_leaving() {
    std::erase_if(leaving_,
                  [&](const Leaving& l) { return now_ - l.since >= kFadeOut || !l.object; });
    for (const Leaving& l : leaving_) {
        UiItem item;
        item.object = l.object.get();
        item.box = l.box;
        item.scale = l.scale;
        Look look;
        look.alpha = (1 - static_cast<float>((now_ - l.since) / kFadeOut)) * l.opacity;
        draw_item(item, look);
    }
}

void UiRenderer::draw(const UiLayout& ui, const InputMapper* mapper, bool hide_controls) {
    for (auto& [k, c] : clicks_) c.used = false;
    for (auto& [k, s] : screens_) s.used = false;
    draw_leaving();
    // what a button holds looks as the button does: held down with it
    std::map<uint64_t, glm::vec2> down; // pressed buttons' centres, by serial
    std::vector<Leaving> now;
    now.reserve(ui.items.size());
    // A thumb on a gamepad needs no on-screen controls; the next touch brings them back.
    hide_controls = hide_controls || (mapper && mapper->pad_in_use());
    for (const UiItem& i : ui.items) {
        if (hide_controls && on_screen_control(*i.object)) continue;
        Look look;
        uint64_t screen = screen_of(*i.object);
        look.alpha = screen_alpha(screen) * i.opacity;
        if (const Button* b = i.object->get_component<Button>(); b && pressed(*b, mapper))
            down[i.serial] = i.box.centre();
        for (const SceneObject* a = i.object; a; a = a->parent())
            if (auto it = down.find(a->serial()); it != down.end()) {
                look.down = true;
                look.centre = it->second;
                break;
            }
        draw_item(i, look);
        now.push_back({Ref<SceneObject>(i.object), i.box, i.scale, screen, now_, i.opacity});
    }
    // Screens that went since the frame before fade out as they were.
    for (const Leaving& l : last_)
        if (auto it = screens_.find(l.screen);
            l.screen && (it == screens_.end() || !it->second.used))
            leaving_.push_back({l.object, l.box, l.scale, l.screen, now_, l.opacity});
    std::erase_if(clicks_, [](const auto& e) { return !e.second.used; });
    std::erase_if(screens_, [](const auto& e) { return !e.second.used; });
    // a screen back on show is drawn as it is now, not also fading out
    std::erase_if(leaving_, [&](const Leaving& l) { return screens_.count(l.screen) > 0; });
    last_ = std::move(now);
}

void UiRenderer::stick(const InputMapper::Stick& s) {
    if (!s.active) return;
    float r = s.radius;
    glm::vec2 off = s.pos - s.origin;
    if (float len = glm::length(off); len > r) off *= r / len;
    float k = r * 0.45f;
    PixelBox ring{s.origin - glm::vec2(r), glm::vec2(2 * r)};
    PixelBox knob{s.origin + off - glm::vec2(k), glm::vec2(2 * k)};
    if (!skin_sprite("touch", ring, {1, 1, 1, 0.35f}, 1)) batch_.quad(ring, {1, 1, 1, 0.18f});
    if (!skin_sprite("disc", knob, {1, 1, 1, 0.6f}, 1)) batch_.quad(knob, {1, 1, 1, 0.45f});
}

} // namespace outpost::render
