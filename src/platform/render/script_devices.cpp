/*
 * Turns the words of script commands into SDL events and feeds them to the game. A command checks
 * its words, resolves a point to window pixels where it needs one, builds the event and passes it
 * to Session::send(), which marks the devices as used and routes the event at once. The mouse
 * position has to outlast a command, so it lives in ScriptDevices, while a Session is made anew
 * per command. Bad input returns false with the reason in err.
 */
#include "platform/render/script_devices.h"

#include <SDL.h>

#include <charconv>
#include <span>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/engine/reflect/codec.h"
#include "platform/engine/world.h"
#include "platform/frontend/ad_screen.h"
#include "platform/frontend/input_mapper.h"
#include "platform/frontend/touch_editor.h"
#include "platform/frontend/ui_layout.h"
#include "platform/render/device_events.h"
#include "platform/render/made_events.h"
#include "platform/render/script_pad.h"

namespace outpost::render {

namespace {

using Words = std::span<const std::string_view>;

// Puts the words back together with single spaces, since names of keys and interface objects may
// hold spaces that the console split on.
std::string joined(Words w) {
    std::string s;
    for (std::string_view x : w) {
        if (!s.empty()) s += ' ';
        s += x;
    }
    return s;
}

// Holds references only, so it costs nothing to make per command; whatever must be remembered goes
// into s.
struct Session {
    DeviceTarget& t;
    ScriptDevices& s;

    // The layout of the interface as it stands now: a command may follow a load or a press
    // that changed it since the last frame was drawn.
    void fresh_layout() { layout_ui(t.world, t.window, t.ui, t.cutouts); }

    // Two words that both parse as numbers are pixels; anything else is joined and looked up as a
    // name. So "40 60" is a position, while "Play 2" is an object, because its first word is not a
    // number.
    bool point(Words w, glm::vec2& out, std::string& err) {
        if (w.empty()) {
            err = "a point is X Y or an interface object";
            return false;
        }
        float x = 0, y = 0;
        if (w.size() == 2 && codec::parse_float(w[0], x) && codec::parse_float(w[1], y)) {
            out = inside({x, y});
            return true;
        }
        return named_point(t, joined(w), out, err);
    }

    // A point of a script is on the window, as a device's is: the events made of it hold
    // whole pixels, which a number such as 3e38 does not fit.
    glm::vec2 inside(glm::vec2 p) const { return glm::clamp(p, glm::vec2(0), t.window); }

    // A negative x means that the mouse has not been placed yet, and the first call puts it at the
    // window's centre. Positions from inside() are never below zero, so they cannot be taken for
    // that mark.
    glm::vec2& mouse() {
        if (s.mouse.x < 0) s.mouse = t.window * 0.5f;
        return s.mouse;
    }

    // Sets used before routing, so a command that sends its events through here need not set it
    // itself.
    void send(const SDL_Event& e) {
        s.used = true;
        route_event(e, t);
    }

    void motion(glm::vec2 to) {
        // The distance is taken before s.mouse is overwritten; the other way round it would come
        // out as zero. In an 800 by 600 window, a first move to (500, 300) starts from (400, 300)
        // and reports (100, 0).
        SDL_Event e = mouse_motion_event(to, to - mouse());
        s.mouse = to;
        send(e);
    }

    void button(Uint8 which, bool down) { send(mouse_button_event(which, down, mouse())); }

    void finger(int id, Uint32 type, glm::vec2 at) { send(finger_event(id, type, at, t.window)); }
};

bool key_command(Session& c, Words w, std::string& err) {
    if (w.size() < 2 || (w.back() != "down" && w.back() != "up")) {
        err = "usage: key NAME down|up";
        return false;
    }
    // The last word is the direction and the words before it are the name, so "key Left Shift
    // down" looks up "Left Shift".
    std::string name = joined(w.first(w.size() - 1));
    SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) {
        err = "unknown key '" + name + "'";
        return false;
    }
    c.fresh_layout();
    c.send(key_event(code, w.back() == "down"));
    return true;
}

bool mouse_button_of(std::string_view s, Uint8& out) {
    if (s == "left")
        out = SDL_BUTTON_LEFT;
    else if (s == "right")
        out = SDL_BUTTON_RIGHT;
    else if (s == "middle")
        out = SDL_BUTTON_MIDDLE;
    else
        return false;
    return true;
}

bool mouse_command(Session& c, Words w, std::string& err) {
    const char* usage = "usage: mouse move X Y | mouse by DX DY | mouse down|up left|right|middle"
                        " | mouse click POINT";
    if (w.empty()) {
        err = usage;
        return false;
    }
    c.fresh_layout();
    Words rest = w.subspan(1);
    float x = 0, y = 0;
    if ((w[0] == "move" || w[0] == "by") && rest.size() == 2 && codec::parse_float(rest[0], x) &&
        codec::parse_float(rest[1], y)) {
        // A relative move is added to the present position and then clamped: from x = 10, "mouse
        // by -50 0" stops at x = 0, and the event reports -10 rather than -50.
        c.motion(c.inside(w[0] == "move" ? glm::vec2(x, y) : c.mouse() + glm::vec2(x, y)));
        return true;
    }
    Uint8 which = 0;
    if ((w[0] == "down" || w[0] == "up") && rest.size() == 1 && mouse_button_of(rest[0], which)) {
        c.button(which, w[0] == "down");
        return true;
    }
    if (w[0] == "click") {
        glm::vec2 at;
        // The point is resolved before an event is sent, so a bad name leaves the mouse where it
        // was. The motion comes next because button() takes its position from mouse().
        if (!c.point(rest, at, err)) return false;
        c.motion(at);
        c.button(SDL_BUTTON_LEFT, true);
        c.button(SDL_BUTTON_LEFT, false);
        return true;
    }
    err = usage;
    return false;
}

bool wheel_command(Session& c, Words w, std::string& err) {
    int n = 0;
    if (w.size() != 1 || !codec::parse_int(w[0], n)) {
        err = "usage: wheel N";
        return false;
    }
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = n;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    c.send(e);
    return true;
}

bool touch_command(Session& c, Words w, std::string& err) {
    int id = -1;
    // The id starts at -1, and the range check keeps script fingers to 0 to 9. Finger 0 is also
    // the one that tap uses.
    if (w.size() < 3 || !codec::parse_int(w[0], id) || id < 0 || id > 9 ||
        (w[1] != "down" && w[1] != "move" && w[1] != "up")) {
        err = "usage: touch ID down|move|up POINT (ID 0 to 9)";
        return false;
    }
    c.fresh_layout();
    glm::vec2 at;
    if (!c.point(w.subspan(2), at, err)) return false;
    c.finger(id,
             w[1] == "down" ? SDL_FINGERDOWN
             : w[1] == "up" ? SDL_FINGERUP
                            : SDL_FINGERMOTION,
             at);
    return true;
}

bool tap_command(Session& c, Words w, std::string& err) {
    c.fresh_layout();
    glm::vec2 at;
    if (!c.point(w, at, err)) return false;
    // Both events carry the same place and are routed in one command, with no frame stepped
    // between them.
    c.finger(0, SDL_FINGERDOWN, at);
    c.finger(0, SDL_FINGERUP, at);
    return true;
}

} // namespace

bool named_point(DeviceTarget& t, const std::string& name, glm::vec2& out, std::string& err) {
    layout_ui(t.world, t.window, t.ui, t.cutouts);
    // The special names are tried before the world's objects, so an object called "ad-close"
    // cannot be reached by that name here.
    if (name == "ad-close") {
        AdScreen ad = ad_screen(t.world, t.window, t.cutouts);
        if (!ad.full) {
            err = "no ad is shown";
            return false;
        }
        out = ad.close.centre();
        return true;
    }
    if (name.starts_with("touch-editor/")) {
        if (!t.editor) {
            err = "no touch layout editor here";
            return false;
        }
        // 13 is the length of "touch-editor/"; the editor gets only what follows the slash and
        // fills in out or err itself.
        return t.editor->point_of(std::string_view(name).substr(13), out, err);
    }
    SceneObject* o = t.world.find_any(name);
    if (!o) {
        err = "no object '" + name + "'";
        return false;
    }
    // An object can exist in the world and still have no place in the layout, in which case there
    // is no box to point at.
    const UiItem* item = t.ui.find(o);
    if (!item) {
        err = "object '" + o->path() + "' is not drawn";
        return false;
    }
    out = item->box.centre();
    return true;
}

void add_device_commands(Console& console, DeviceTarget& target, ScriptDevices& state) {
    // Wraps a command function in the form the console calls. The function pointer is copied, but
    // target and state are held by reference, so both must outlive the console's use of these
    // commands.
    auto bind = [&](bool (*f)(Session&, Words, std::string&)) {
        return [f, &target, &state](Words w, Console&, std::string& err) {
            Session c{target, state};
            return f(c, w, err);
        };
    };
    console.add_command("key", bind(key_command));
    console.add_command("mouse", bind(mouse_command));
    console.add_command("wheel", bind(wheel_command));
    console.add_command("touch", bind(touch_command));
    console.add_command("tap", bind(tap_command));
    add_pad_commands(console, target, state);
    console.add_command("mouse-finger", [&target, &state](Words w, Console&, std::string& err) {
        if (w.size() != 1 || (w[0] != "on" && w[0] != "off")) {
            err = "usage: mouse-finger on|off";
            return false;
        }
        // This changes a setting of the mapper and sends no event, so it marks the devices as used
        // itself.
        state.used = true;
        target.mapper.set_mouse_is_finger(w[0] == "on");
        return true;
    });
}

} // namespace outpost::render
