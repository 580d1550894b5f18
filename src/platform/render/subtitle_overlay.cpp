#include "platform/render/subtitle_overlay.h"

#include <algorithm>
#include <string>

#include "platform/engine/scene_object.h"
#include "platform/render/quad_batch.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace outpost::render {

namespace {

const glm::vec4 kInk{0.96f, 0.95f, 0.91f, 1};
const glm::vec4 kPlate{0.05f, 0.06f, 0.08f, 0.78f};

bool overlaps(const PixelBox& a, const PixelBox& b) {
    return a.pos.x < b.pos.x + b.size.x && b.pos.x < a.pos.x + a.size.x &&
           a.pos.y < b.pos.y + b.size.y && b.pos.y < a.pos.y + a.size.y;
}

// What a line must not cover: a button, or a readout of the HUD (a text or picture of its
// own size; a screen's backdrop or a panel over most of the window is no such thing).
bool in_the_way(const UiItem& it, glm::vec2 window) {
    const SceneObject& o = *it.object;
    if (o.get_component<Button>()) return true;
    if (!o.get_component<Text>() && !o.get_component<Image>()) return false;
    return it.box.size.x * it.box.size.y < 0.1f * window.x * window.y;
}

// The lowest bottom edge at or above `bottom` where `box` (moved there) covers nothing in the
// way, or `bottom` itself when clearing them would lift it above `highest`.
float clear_bottom(const UiLayout& ui, glm::vec2 window, PixelBox box, float bottom, float highest,
                   float gap) {
    float at = bottom;
    for (int tries = 0; tries < 16; ++tries) {
        box.pos.y = at - box.size.y;
        float lift = at;
        for (const UiItem& it : ui.items)
            if (overlaps(box, it.box) && in_the_way(it, window))
                lift = std::min(lift, it.box.pos.y - gap);
        if (lift == at) return at;
        at = lift;
        if (at - box.size.y < highest) return bottom;
    }
    return bottom;
}

} // namespace

float subtitle_units(SubtitleSize size) {
    return size == SubtitleSize::Small ? 26.0f : size == SubtitleSize::Large ? 42.0f : 32.0f;
}

float subtitle_alpha(float shown, float length) {
    float in = shown / SubtitleOverlay::kFadeIn;
    float out = (length - shown) / SubtitleOverlay::kFadeOut;
    return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

void SubtitleOverlay::draw(FrameContext& f) {
    if (!settings_.subtitles || lines_.shown().empty()) return;
    const PixelBox& safe = f.ui.safe;
    float unit = std::min(f.window.x, f.window.y) / 720.0f;
    float px = subtitle_units(settings_.subtitle_size) * unit;
    float pad_x = px * 0.6f, pad_y = px * 0.3f, gap = 12 * unit;
    float widest = std::min(safe.size.x - 2 * gap, 960 * unit) - 2 * pad_x;
    float bottom = safe.pos.y + safe.size.y - gap;
    float highest = safe.pos.y + safe.size.y * 0.45f;
    const auto& shown = lines_.shown();
    for (size_t i = 0; i < shown.size(); ++i) {
        const SpokenLine& l = shown[shown.size() - 1 - i]; // the newest lowest
        float alpha = subtitle_alpha(l.shown, l.length);
        std::string words = l.who.empty() ? l.text : l.who + ": " + l.text;
        TextInk ink = f.text.ink({{0, 0}, {widest, safe.size.y}}, words, px);
        glm::vec2 size = ink.box.size + glm::vec2(2 * pad_x + 2, 2 * pad_y);
        PixelBox plate{{safe.pos.x + (safe.size.x - size.x) * 0.5f, 0}, size};
        bottom = clear_bottom(f.ui, f.window, plate, bottom, highest, gap);
        plate.pos.y = bottom - size.y;
        glm::vec4 ground = kPlate * glm::vec4(1, 1, 1, alpha);
        if (!f.text.skin_sprite("plate", plate, ground, unit)) f.quads.quad(plate, ground);
        PixelBox inside{plate.pos + glm::vec2(pad_x, pad_y),
                        plate.size - 2.0f * glm::vec2(pad_x, pad_y)};
        f.text.text(inside, words, px, kInk * glm::vec4(1, 1, 1, alpha));
        std::string path = "subtitles/" + std::to_string(i);
        f.own.push_back({path, "panel", plate, "", 0, false});
        f.own.push_back({path + "/words", "text", inside, words, px, false});
        bottom = plate.pos.y - gap * 0.5f;
    }
}

} // namespace outpost::render
