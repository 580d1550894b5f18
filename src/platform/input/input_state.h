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

// Which device turned the view last: the aim assist helps a thumb, never the mouse.
enum class LookDevice : int { Mouse, Touch, Pad };
enum class AimAssist : int { Off, Low, High };

// How the person at the controls has them set up. Whoever writes the controls writes this
// too (the window from the player's settings, the bot from its options, a script by `input`),
// so the game applies it to whoever plays and a bot never plays with a person's settings.
struct ControlStyle {
    LookDevice device = LookDevice::Touch;
    AimAssist assist = AimAssist::Off;
    bool auto_fire = false;
    bool invert_look = false;
    float aim_down_sights = 1; // times the view's own speed while aiming through the sights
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
    // Every control let go; the style stays.
    void clear();

    const ControlStyle& style() const { return style_; }
    void set_style(const ControlStyle& s) { style_ = s; }
    // One part of the style by the console's words: `device mouse|touch|pad`,
    // `assist off|low|high`, `auto-fire on|off`, `invert-look on|off`, `aim-down-sights F`.
    // False when `name` is none of them (then it may be a control), or with why in `err`.
    static bool is_style(std::string_view name);
    bool set_style(std::string_view name, std::string_view value, std::string& err);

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
    ControlStyle style_;
};

} // namespace outpost
