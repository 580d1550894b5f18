#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ref.h"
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
class InputMapper {
public:
    struct Settings {
        float mouse_look = 0.1f;       // look units per pixel of mouse movement
        float touch_look = 0.15f;      // look units per pixel of a drag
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

    void key(std::string_view name, bool down, const UiLayout& ui);
    // Points are window pixels; one off the window (or not a number) counts as the nearest
    // point on it, and a movement or a wheel's turn is held to what a device could report.
    // button: 1 left, 2 middle, 3 right
    void mouse_button(int button, bool down, glm::vec2 pos, const UiLayout& ui);
    void mouse_motion(glm::vec2 pos, glm::vec2 delta);
    void wheel(float notches);
    void finger(int64_t id, PointerPhase phase, glm::vec2 pos, const UiLayout& ui);
    // The window lost the keyboard or the pointer: let go of everything.
    void release_all();

    bool mouse_captured() const { return captured_; }
    const Settings& settings() const { return settings_; }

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
    };
    static constexpr int64_t kMouseFinger = -1;
    static constexpr int64_t kMouseClick = -2;

    Pointer* find(int64_t id);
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
};

} // namespace outpost
