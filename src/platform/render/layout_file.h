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
    // Something the window draws of its own over the interface (the card asking for the
    // phone to be turned).
    struct Own {
        std::string path;
        std::string kind;
        PixelBox box;
        std::string text; // with a size above 0: a text
        float px = 0;
        bool display = false; // set in the display face
    };
    glm::ivec2 size{0, 0};
    Insets cutouts;
    const UiLayout* ui = nullptr; // none while the window's own card covers it
    AdScreen ads;
    std::vector<Own> own;
};

std::string layout_json(const LayoutFrame& frame, UiRenderer& text);

} // namespace outpost::render
