#pragma once
#include <span>
#include <string_view>

#include "platform/input/input_state.h"

namespace outpost {

// A key held adds `value` to one axis of a control (moving keys to the two axes of move).
struct KeyBinding {
    std::string_view key; // the key's name as the window reports it
    Control control;
    int axis;
    float value;
};

// Keys by position on the keyboard (named as on a US layout), so WASD stays where it is.
std::span<const KeyBinding> key_bindings();

} // namespace outpost
