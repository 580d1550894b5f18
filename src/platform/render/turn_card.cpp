/*
 * Draws the card shown in place of the game on an upright window, and returns the boxes and words
 * it drew as layout entries. The background fills the window, while icon and text are sized from
 * the safe area's width.
 */
#include "platform/render/turn_card.h"

#include "platform/render/quad_batch.h"
#include "platform/render/ui_renderer.h"

namespace outpost::render {

std::vector<LayoutFrame::Own> draw_turn_card(QuadBatch& batch, UiRenderer& ui, glm::vec2 window,
                                             const PixelBox& safe) {
    const glm::vec4 ink{0.96f, 0.95f, 0.91f, 1}, amber{0.91f, 0.64f, 0.23f, 1};
    batch.gradient({{0, 0}, window}, {0.07f, 0.09f, 0.12f, 1}, {0.12f, 0.15f, 0.19f, 1});
    glm::vec2 o = safe.pos, w = safe.size;
    float side = w.x * 0.36f;
    // In a safe area of 400 by 800 the side is 144 and the icon spans 248.8 to 392.8 down, just
    // above the middle; the title starts at 414.4.
    PixelBox icon{o + glm::vec2((w.x - side) * 0.5f, w.y * 0.5f - side * 1.05f), {side, side}};
    if (!ui.skin_sprite("icon_turn", icon, amber, 1)) batch.quad(icon, amber);
    PixelBox title{o + glm::vec2(w.x * 0.06f, w.y * 0.5f + side * 0.1f),
                   {w.x * 0.88f, w.x * 0.14f}};
    PixelBox line{{o.x + w.x * 0.08f, title.pos.y + title.size.y}, {w.x * 0.84f, w.x * 0.2f}};
    const char* turn = "Turn your phone";
    const char* why = "The fight is played with the phone on its side; the game waits for you.";
    float title_px = w.x * 0.1f, line_px = w.x * 0.048f;
    ui.text(title, turn, title_px, ink, true);
    ui.text(line, why, line_px, {0.8f, 0.83f, 0.87f, 1});
    // Reuses the boxes and sizes drawn above, so the record cannot drift from the picture.
    return {{"turn", "panel", {{0, 0}, window}, "", 0, false},
            {"turn/icon", "image", icon, "", 0, false},
            {"turn/title", "text", title, turn, title_px, true},
            {"turn/why", "text", line, why, line_px, false}};
}

} // namespace outpost::render
