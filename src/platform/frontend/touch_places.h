#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/frontend/ui_layout.h"
#include "platform/settings/touch_layout.h"

namespace outpost {

// One on-screen control as the interface places it (data/ui/touch_controls.json, written
// with the HUD by the flow-data generator): its rectangle in a canvas's reference units, and
// what its face shows.
struct TouchControlLook {
    int index = -1; // in kTouchControls
    std::string name, label, icon;
    glm::vec2 size{0.0f}, anchored_position{0.0f}, anchor_min{0.0f}, anchor_max{0.0f};
};

struct TouchControlLooks {
    glm::vec2 reference{1280, 720};
    std::vector<TouchControlLook> controls;
    // The HUD's pieces the fight keeps in view (its pause button, health, clock, minimap,
    // ammunition): the editor moves a control off them. Only their rectangles mean anything.
    std::vector<TouchControlLook> keep_clear;
};

// False with why for anything that is not such a file; a control of a name the layout does
// not know is refused too, so that the editor never shows what it cannot save.
bool parse_touch_controls(const std::string& text, TouchControlLooks& out, std::string& err);

// A screen as the controls are placed on it: the window, its safe area, and window pixels
// per point (the device's pixel ratio).
struct TouchScreen {
    glm::vec2 window{0.0f};
    PixelBox safe;
    float px_per_point = 1;

    glm::vec2 points() const { return window / px_per_point; }
};

// Where the interface puts a control, in window pixels.
PixelBox interface_box(const TouchControlLooks& looks, const TouchControlLook& c,
                       const TouchScreen& screen);
// The interface's own places as a layout (not custom) of that screen: each control's centre,
// and its short side in points.
TouchLayout interface_layout(const TouchControlLooks& looks, const TouchScreen& screen);

// The box a place gives a control whose own box has the shape `shape` (a button is square,
// the stick's area is wider than high): its short side the place's size (kept_on_screen),
// centred on the place, and moved (or shrunk) into the safe area.
PixelBox placed_box(const TouchPlace& place, glm::vec2 shape, const TouchScreen& screen);

// A control made smaller than the interface's by more than this share drops its word, which
// is already at the interface's smallest text (a size kept in whole points rounds a little).
inline constexpr float kSmallestWithWords = 0.97f;

// Moves and sizes the laid-out on-screen controls (buttons holding a control, the stick's
// area), with all they hold, where a custom layout puts them, at its opacity; the word of a
// control made smaller than the interface's is left out (its icon stays). A layout that is
// not custom leaves everything as the interface placed it.
void place_touch_controls(UiLayout& ui, const TouchLayout& layout, float px_per_point);

} // namespace outpost
