#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace outpost {
class Console;
}

namespace outpost::render {

struct DeviceTarget;
class VirtualPad;

// What a window script's device commands have done so far.
struct ScriptDevices {
    bool used = false;       // a device command has run: from now on the devices own the controls
    glm::vec2 mouse{-1, -1}; // where the mouse is; the window's centre until it moves
    std::shared_ptr<VirtualPad> pad; // the script's gamepad (script_pad.h), once attached
};

// Commands that work the window's devices as a person would, through the same way as SDL's
// events (route_event()), between frames:
//   key NAME down|up                 a key by its SDL name ("W", "Space", "Left Shift")
//   mouse move X Y | mouse by DX DY  the mouse to a window point, or by a distance
//   mouse down|up left|right|middle  a mouse button where the mouse is
//   mouse click POINT                moves there, presses and releases the left button
//   wheel N                          N notches of the wheel (negative: towards the player)
//   touch ID down|move|up POINT      finger ID (0 to 9)
//   tap POINT                        finger 0 down and up again at once
//   mouse-finger on|off              the mouse stands in for a finger (as `play --touch`)
//   pad ...                          a gamepad (script_pad.h)
// POINT is X Y in window pixels (top left 0 0), an interface object by name or path (the
// centre of where it was laid out), or `ad-close`: the close button of the ad on screen.
void add_device_commands(Console& console, DeviceTarget& target, ScriptDevices& state);

// Where a POINT that names something (an interface object, or `ad-close`) is now, in window
// pixels, the interface laid out afresh; false with why when it is not on screen.
bool named_point(DeviceTarget& target, const std::string& name, glm::vec2& out, std::string& err);

} // namespace outpost::render
