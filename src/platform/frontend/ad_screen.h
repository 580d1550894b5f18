#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/frontend/ui_layout.h"

namespace outpost {

class World;

// What the simulated ad networks put over the game in a window, in window pixels. Sizes
// count in the networks' units, one to a reference unit of a 1280 x 720 interface scaled to
// the window: a standard banner is 320 x 50, a smart or adaptive one the window's width by
// 50 (a phone held sideways).
struct AdScreen {
    bool full = false;       // a full-screen ad covers the window
    std::string label;       // which one ("pelico interstitial", "vantor video")
    bool rewarded = false;   // played to its end, it earns a reward
    bool closing = false;    // dismissed; it goes in the next frame
    double seconds_left = 0; // until it has played to its end
    PixelBox close;          // its close button
    std::vector<PixelBox> banners;

    // Whether something of the ads is at a window point.
    bool covers(glm::vec2 p) const;
};

// Banners and the close button keep inside the window less its cut-outs; the close button is
// never smaller than a thumb takes on a phone (50/390 of the window's short side).
AdScreen ad_screen(const World& world, glm::vec2 window, Insets cutouts = {});
// ad_screen().full alone, for the input's checks on every event and frame: nothing else of
// the screen is worked out.
bool full_screen_ad(const World& world);

} // namespace outpost
