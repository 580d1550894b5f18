/*
 * Drives a virtual gamepad from script words and hands what SDL reports about it to the game. A
 * command changes the VirtualPad first, then deliver() makes SDL notice the change and routes the
 * resulting events. The pad is kept in ScriptDevices, so it stays plugged in from one command to
 * the next.
 */
#include "platform/render/script_pad.h"

#include <SDL.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/engine/reflect/codec.h"
#include "platform/frontend/ui_layout.h"
#include "platform/render/device_events.h"
#include "platform/render/gamepads.h"
#include "platform/render/script_devices.h"
#include "platform/render/virtual_pad.h"

namespace outpost::render {

namespace {

constexpr const char* kUsage =
    "usage: pad attach [generic|xbox|playstation|nintendo] | pad BUTTON down|up | "
    "pad press BUTTON | pad axis AXIS VALUE | pad detach";

// What the pad's change made SDL say, handed to the game as the window would.
void deliver(DeviceTarget& t, ScriptDevices& s) {
    s.used = true;
    SDL_GameControllerUpdate();
    SDL_PumpEvents();
    layout_ui(t.world, t.window, t.ui);
    SDL_Event e;
    // Takes only controller events, from axis motion to remapping, off the queue; events outside
    // that range stay there for whoever reads them next.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                          SDL_CONTROLLERDEVICEREMAPPED) > 0)
        route_event(e, t);
}

bool pad_command(std::span<const std::string_view> w, DeviceTarget& t, ScriptDevices& s,
                 std::string& err) {
    if (w.empty()) {
        err = kUsage;
        return false;
    }
    if (w[0] == "attach" && w.size() <= 2) {
        PadStyle style = PadStyle::Generic;
        if (w.size() == 2 && !find_style(w[1], style)) {
            err =
                "a pad is generic, xbox, playstation or nintendo, not '" + std::string(w[1]) + "'";
            return false;
        }
        // The pad object is made on the first attach and kept after a detach, which is why the
        // check below asks attached() as well as testing the pointer.
        if (!s.pad) s.pad = std::make_shared<VirtualPad>();
        if (!s.pad->attach(style, err)) return false;
        deliver(t, s);
        // The scan comes after deliver(), once SDL has been updated and knows of the new pad. A
        // target may have no pads object.
        if (t.pads) t.pads->scan();
        return true;
    }
    if (!s.pad || !s.pad->attached()) {
        err = "no pad is attached (pad attach)";
        return false;
    }
    PadButton b{};
    PadAxis a{};
    float v = 0;
    if (w[0] == "detach" && w.size() == 1) {
        s.pad->detach();
    } else if (w[0] == "press" && w.size() == 2 && find_pad_button(w[1], b)) {
        s.pad->button(b, true);
        // The press is delivered before the release is made, so SDL sees two separate changes; the
        // shared deliver() at the end carries the release.
        deliver(t, s);
        s.pad->button(b, false);
    } else if (w[0] == "axis" && w.size() == 3 && find_pad_axis(w[1], a) &&
               codec::parse_float(w[2], v)) {
        s.pad->axis(a, v);
    } else if (w.size() == 2 && find_pad_button(w[0], b) && (w[1] == "down" || w[1] == "up")) {
        s.pad->button(b, w[1] == "down");
    } else {
        err = kUsage;
        return false;
    }
    deliver(t, s);
    return true;
}

} // namespace

void add_pad_commands(Console& console, DeviceTarget& target, ScriptDevices& state) {
    console.add_command(
        "pad", [&target, &state](std::span<const std::string_view> w, Console&, std::string& err) {
            return pad_command(w, target, state, err);
        });
}

} // namespace outpost::render
