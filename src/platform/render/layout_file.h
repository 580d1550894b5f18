#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/frontend/ad_screen.h"
#include "platform/frontend/ui_layout.h"

namespace outpost::render {

class UiRenderer;

// What a frame's layout file holds beside its picture: the frame's size, and each thing drawn
// over the view in drawing order with its path, kind and window box; a text also with its
// words, its pixel size and the box its lines take. The ads' overlays come last, as they are
// drawn: banners ("banner"), a full-screen ad ("interstitial") and its close box (a "button").
struct LayoutFrame {
    glm::ivec2 size{0, 0};
    const UiLayout* ui = nullptr;
    AdScreen ads;
    std::vector<PixelBox> sticks; // where a finger down works the movement stick
};

std::string layout_json(const LayoutFrame& frame, UiRenderer& text);

} // namespace outpost::render
