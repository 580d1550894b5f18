#pragma once
#include <span>
#include <string_view>

#include "platform/input/input_state.h"

namespace outpost {

// A gamepad's buttons and axes by where they sit, in the order SDL's game controller numbers
// them (South is the bottom face button: Xbox's A, PlayStation's cross).
enum class PadButton : int {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Whose symbols the buttons carry, as far as the pad tells.
enum class PadStyle : int { Generic, Xbox, PlayStation, Nintendo };

// From the pad's name (SDL's, or the browser's Gamepad API id, which names the vendor by its
// USB number too): Generic when it cannot be told.
PadStyle pad_style_from_name(std::string_view name);
std::string_view style_name(PadStyle s); // "generic", "xbox", "playstation", "nintendo"
bool find_style(std::string_view name, PadStyle& out);

// What the button is called on screen for that pad ("A", "×", "LB"...). A pad that cannot be
// told shows Xbox's letters, the most common.
std::string_view pad_symbol(PadStyle s, PadButton b);
std::string_view pad_button_name(PadButton b); // "south", "start", "dpad-up"... for scripts
bool find_pad_button(std::string_view name, PadButton& out);
std::string_view pad_axis_name(PadAxis a); // "left-x", "right-trigger"...
bool find_pad_axis(std::string_view name, PadAxis& out);

// A button held in a level adds `value` to one axis of a control.
struct PadBinding {
    PadButton button;
    Control control;
    int axis;
    float value;
};
std::span<const PadBinding> pad_bindings();

} // namespace outpost
