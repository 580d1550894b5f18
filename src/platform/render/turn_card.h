#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/layout_file.h"

namespace outpost::render {

class QuadBatch;
class UiRenderer;

// What a window taller than wide shows instead of the game, which is played on its side:
// a card asking for the phone to be turned. Returns what it drew, for the layout file.
// Its words and picture keep inside `safe`, the window less the device's cut-outs.
std::vector<LayoutFrame::Own> draw_turn_card(QuadBatch& batch, UiRenderer& ui, glm::vec2 window,
                                             const PixelBox& safe);

// A window taller than wide.
inline bool upright(glm::vec2 window) {
    return window.y > window.x;
}

} // namespace outpost::render
