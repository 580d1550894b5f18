#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ref.h"
#include "platform/frontend/button_focus.h"
#include "platform/frontend/pad.h"
#include "platform/frontend/ui_layout.h"
#include "platform/input/input_state.h"

namespace outpost {

class Button;
class World;
struct UiLayout;

enum class PointerPhase { Down, Move, Up };

// Turns what the keyboard, the mouse and fingers do into the player's controls and into
// clicks of interface buttons, so the game never learns which device spoke.
//
// Mouse: a click on a button clicks it (on release over the same button); a click anywhere
// else takes the mouse for looking (hidden cursor), where the left button fires and the
// right one zooms, until Escape gives it back. The wheel scrolls.
// Fingers, and the mouse when it stands in for one: a touch on a button presses it (a
// button with a `control` holds that control while pressed); elsewhere a touch on a laid-out
// StickArea is a movement stick around where it went down, and a drag on the right half of
// the window looks around.
// Keys: see key_bindings(); a key also clicks the topmost button whose `shortcut` it is.
// A gamepad: where a level's on-screen controls are up, the left stick moves, the right one
// looks, the right trigger fires, the left one aims, and its buttons hold controls (see
// pad_bindings()); on any other screen the d-pad or the left stick moves a focus between the
// buttons (ButtonFocus), South clicks it and East clicks the Escape button (back). Start
// clicks the Escape button everywhere (the pause). While the pad is in use the on-screen
// controls are not drawn; the next touch brings them back.
// Each device's look speed is the player's setting times its own (set_player_look()).
class InputMapper {
public:
    struct Settings {
        float mouse_look = 0.1f;       // look units per pixel of mouse movement
        float touch_look = 0.15f;      // look units per pixel of a drag
        float pad_look = 1.5f;         // look units per frame with the right stick pushed over
        float pad_dead_zone = 0.15f;   // of a stick's travel, nothing
        float trigger_pull = 0.35f;    // of a trigger's travel, pulled
        float scroll_per_notch = 0.1f; // scroll units per wheel notch
        float stick_radius = 0.12f;    // of the window's height: a full push of the stick
    };

    struct Stick {
        bool active = false;
        glm::vec2 origin{0.0f};
        glm::vec2 pos{0.0f};
        float radius = 0;
    };

    InputMapper() = default;
    explicit InputMapper(Settings s) : settings_(s) {}

    void set_window(glm::vec2 size) { window_ = size; }
    void set_mouse_is_finger(bool on) { mouse_is_finger_ = on; }
    // The player's look speed of each device, times the mapper's own.
    void set_player_look(float touch, float mouse, float pad);

    void key(std::string_view name, bool down, const UiLayout& ui);
    // Points are window pixels; one off the window (or not a number) counts as the nearest
    // point on it, and a movement or a wheel's turn is held to what a device could report.
    // button: 1 left, 2 middle, 3 right
    void mouse_button(int button, bool down, glm::vec2 pos, const UiLayout& ui);
    void mouse_motion(glm::vec2 pos, glm::vec2 delta);
    void wheel(float notches);
    void finger(int64_t id, PointerPhase phase, glm::vec2 pos, const UiLayout& ui);
    void pad_button(PadButton b, bool down, const UiLayout& ui);
    // Sticks from -1 to 1 (y grows downward, as the pad reports it), triggers 0 to 1.
    void pad_axis(PadAxis a, float value);
    // Once a frame before write(): the focus follows a stick held over, and stays on show.
    void pad_frame(const UiLayout& ui);
    // The pad was unplugged: its buttons and sticks let go.
    void pad_gone();
    void set_pad_style(PadStyle s) { pad_style_ = s; }
    // The window lost the keyboard or the pointer: let go of everything.
    void release_all();

    bool mouse_captured() const { return captured_; }
    const Settings& settings() const { return settings_; }
    // Since the pad was last used and no finger has touched the screen.
    bool pad_in_use() const { return pad_in_use_; }
    PadStyle pad_style() const { return pad_style_; }
    // The button the pad points at, while the pad is in use on a screen without a level's
    // controls; else nullptr.
    const Button* focus(const UiLayout& ui);
    // Which device turned the view last (the mouse until something else does).
    LookDevice look_device() const { return look_device_; }

    // Writes every control: what is held now, and the movement since the last frame_done().
    // A button naming an unknown control is reported in the world's log once.
    void write(World& world);
    void frame_done();

    bool holds(const Button* b) const;
    Stick stick() const;

private:
    enum class Role { Button, Stick, Look };
    struct Pointer {
        int64_t id;
        Role role;
        Ref<Button> button;
        glm::vec2 origin;
        glm::vec2 pos;
        PixelBox box{}; // a slider's track, as it was laid out when pressed
    };
    Pointer on_button(int64_t id, Button* b, glm::vec2 pos, const UiLayout& ui);
    static void slide(Pointer& p);
    static constexpr int64_t kMouseFinger = -1;
    static constexpr int64_t kMouseClick = -2;

    Pointer* find(int64_t id);
    void pad_navigate(PadButton b, const UiLayout& ui);
    glm::vec2 stick(PadAxis x) const;
    void pointer_down(int64_t id, glm::vec2 pos, const UiLayout& ui);
    void pointer_move(int64_t id, glm::vec2 pos);
    void pointer_up(int64_t id, glm::vec2 pos, const UiLayout& ui);

    Settings settings_;
    glm::vec2 on_window(glm::vec2 p) const;
    glm::vec2 window_{1280, 720};
    bool mouse_is_finger_ = false;
    bool captured_ = false;
    bool left_held_ = false;
    bool right_held_ = false;
    std::vector<std::string> keys_; // held, by name
    std::vector<Pointer> pointers_;
    glm::vec2 look_{0.0f};
    float scroll_ = 0;
    std::set<uint64_t> reported_;
    glm::vec3 player_look_{1.0f}; // touch, mouse, pad
    LookDevice look_device_ = LookDevice::Mouse;

    std::array<bool, static_cast<size_t>(PadButton::Count)> pad_held_{};
    std::array<float, static_cast<size_t>(PadAxis::Count)> pad_axes_{};
    bool pad_in_use_ = false;
    PadStyle pad_style_ = PadStyle::Generic;
    ButtonFocus focus_;
    bool hud_ = false;   // a level's on-screen controls were up at the last pad_frame()
    glm::ivec2 nav_{0};  // the way the left stick points the focus, or none
    int nav_frames_ = 0; // frames it has pointed so
};

} // namespace outpost
