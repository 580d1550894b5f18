#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace outpost {

// The player's controls as plain values, written between frames by the console, the bot or
// the window, and read by the game's input components. A control is held while its first
// value is not 0; `down` is true in the first frame it is held.
enum class Control : int {
    Move,
    Look,
    Fire,
    Grenade,
    Use,
    Jump,
    Crouch,
    Prone,
    Sprint,
    Lean,
    Zoom,
    Reload,
    Melee,
    NextWeapon,
    PreviousWeapon,
    CameraToggle,
    Scroll,
    Count
};

class InputState {
public:
    static constexpr int kCount = static_cast<int>(Control::Count);

    // Name as the console writes it ("move", "camera-toggle", ...), and how many values.
    static std::string_view name_of(Control c);
    static int arity_of(Control c);
    static bool find(std::string_view name, Control& out);
    static std::string names(); // all names, for messages

    // From a script: each value is first brought into its control's range (in_range).
    bool set(std::string_view name, std::span<const float> values, std::string& err);
    // The range of what a device or a script may hold a control at: -1 to 1, the look and
    // the scroll (distances a frame) within kMaxTurn; a value beyond is the nearest end, one
    // not a number 0. A look of 3e38 would carry the camera's angles out of a float's range.
    static constexpr float kMaxTurn = 1000;
    static float in_range(Control c, float v);
    void set(Control c, float x, float y = 0);
    void clear();

    float axis(Control c, int i = 0) const { return values_[idx(c)][i]; }
    glm::vec2 axis2(Control c) const { return {values_[idx(c)][0], values_[idx(c)][1]}; }
    bool held(Control c) const { return values_[idx(c)][0] != 0.0f; }
    bool down(Control c) const { return down_[idx(c)]; }
    bool up(Control c) const { return up_[idx(c)]; }

    // Called by the world at the start of each frame: works out this frame's edges.
    void begin_frame();

private:
    static int idx(Control c) { return static_cast<int>(c); }
    std::array<std::array<float, 2>, kCount> values_{};
    std::array<bool, kCount> was_held_{};
    std::array<bool, kCount> down_{};
    std::array<bool, kCount> up_{};
};

} // namespace outpost
