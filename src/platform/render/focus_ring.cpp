#include "platform/render/focus_ring.h"

#include <algorithm>
#include <string>

#include "platform/frontend/ad_screen.h"
#include "platform/frontend/input_mapper.h"
#include "platform/render/quad_batch.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/button.h"

namespace outpost::render {

namespace {

bool overlaps_button(const UiItem& i, const PixelBox& b) {
    if (!i.object || !i.object->get_component<Button>()) return false;
    glm::vec2 lo = glm::max(i.box.pos, b.pos),
              hi = glm::min(i.box.pos + i.box.size, b.pos + b.size);
    return hi.x > lo.x && hi.y > lo.y;
}

} // namespace

void FocusRing::draw(FrameContext& f) {
    // Over a full-screen ad the pad's confirm button presses its close box.
    AdScreen ad = ad_screen(f.world, f.window, f.ui.cutouts);
    PixelBox target;
    if (ad.full) {
        if (!mapper_.pad_in_use() || ad.closing) return;
        target = ad.close;
    } else {
        const UiItem* item = item_of(f.ui, mapper_.focus(f.ui));
        if (!item) return;
        target = item->box;
    }
    float unit = std::min(f.window.x, f.window.y) / 1000.0f;
    float w = std::max(2.0f, look.ring_width * unit);
    PixelBox ring{target.pos - glm::vec2(2 * w), target.size + glm::vec2(4 * w)};
    // a dark edge keeps it seen over a light button
    f.quads.frame({ring.pos - glm::vec2(1), ring.size + glm::vec2(2)}, w + 2, {0, 0, 0, 0.5f});
    f.quads.frame(ring, w, look.ring);

    PadStyle style = mapper_.pad_style();
    float s = look.badge_size * unit;
    // Beside the ring's top right corner, inside the window.
    PixelBox badge{{ring.pos.x + ring.size.x - s * 0.5f, ring.pos.y - s * 0.5f}, {s, s}};
    badge.pos = glm::clamp(badge.pos, glm::vec2(0), f.window - badge.size);
    f.quads.quad(badge, look.ring);
    f.quads.quad({badge.pos + glm::vec2(w * 0.5f), badge.size - glm::vec2(w)}, look.badge);
    std::string confirm(pad_symbol(style, PadButton::South));
    f.text.text(badge, confirm, s * (confirm.size() > 2 ? 0.35f : 0.6f), look.symbol);

    std::string hint =
        confirm + " select    " + std::string(pad_symbol(style, PadButton::East)) + " back";
    float px = look.hint_text * unit;
    // At the safe area's bottom middle, else its top, and never over a button: the badge on
    // the ring already says which button selects.
    const PixelBox& safe = f.ui.safe;
    glm::vec2 size{px * 11, px * 1.6f};
    float x = safe.pos.x + (safe.size.x - size.x) * 0.5f;
    for (float y : {safe.pos.y + safe.size.y - px * 2, safe.pos.y + px * 0.4f}) {
        PixelBox corner{{x, y}, size};
        if (std::any_of(f.ui.items.begin(), f.ui.items.end(),
                        [&](const UiItem& i) { return overlaps_button(i, corner); }))
            continue;
        f.quads.quad(corner, look.badge);
        f.text.text(corner, hint, px, look.symbol);
        return;
    }
}

} // namespace outpost::render
