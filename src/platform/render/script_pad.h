#pragma once

namespace outpost {
class Console;
}

namespace outpost::render {

struct DeviceTarget;
struct ScriptDevices;

// A window script's gamepad, made in SDL and working the game through SDL's own events:
//   pad attach [generic|xbox|playstation|nintendo]   plugs one in (generic by default)
//   pad BUTTON down|up | pad press BUTTON            a button (south, east, start, dpad-up...)
//   pad axis AXIS VALUE                              a stick (-1 to 1) or trigger (0 to 1)
//   pad detach                                       unplugs it
void add_pad_commands(Console& console, DeviceTarget& target, ScriptDevices& state);

} // namespace outpost::render
