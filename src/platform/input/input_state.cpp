/*
 * Keeps the current value of each control and derives from it, once a frame, which controls have
 * just gone down or up. Values come in by name, checked and clamped, or directly by enum.
 */
#include "platform/input/input_state.h"

#include <algorithm>

namespace outpost {
namespace {
struct ControlName {
    std::string_view name;
    int arity;
};
// Indexed by Control, so the order must follow the enum; the assertion below catches a wrong count
// but not swapped rows.
constexpr ControlName kControls[] = {
    {"move", 2},          {"look", 2},   {"fire", 1},  {"grenade", 1},     {"use", 1},
    {"jump", 1},          {"crouch", 1}, {"prone", 1}, {"sprint", 1},      {"lean", 1},
    {"zoom", 1},          {"reload", 1}, {"melee", 1}, {"next-weapon", 1}, {"previous-weapon", 1},
    {"camera-toggle", 1}, {"scroll", 1},
};
static_assert(sizeof(kControls) / sizeof(kControls[0]) == InputState::kCount);
} // namespace

std::string_view InputState::name_of(Control c) {
    return kControls[idx(c)].name;
}
int InputState::arity_of(Control c) {
    return kControls[idx(c)].arity;
}

bool InputState::find(std::string_view name, Control& out) {
    for (int i = 0; i < kCount; ++i)
        if (kControls[i].name == name) {
            out = static_cast<Control>(i);
            return true;
        }
    return false;
}

std::string InputState::names() {
    std::string s;
    for (int i = 0; i < kCount; ++i) {
        if (i) s += ", ";
        s += kControls[i].name;
    }
    return s;
}

// Name and count are checked before anything is stored, so a failed call changes no control.
bool InputState::set(std::string_view name, std::span<const float> values, std::string& err) {
    Control c;
    if (!find(name, c)) {
        err = "unknown control '" + std::string(name) + "' (controls: " + names() + ")";
        return false;
    }
    int n = arity_of(c);
    if (static_cast<int>(values.size()) != n) {
        err = "control '" + std::string(name) + "' takes " + std::to_string(n) +
              (n == 1 ? " value" : " values");
        return false;
    }
    set(c, in_range(c, values[0]), n > 1 ? in_range(c, values[1]) : 0.0f);
    return true;
}

float InputState::in_range(Control c, float v) {
    // A look of 1500 becomes 1000, a fire of 1.5 becomes 1. NaN is tested apart because clamp
    // would let it through.
    float most = c == Control::Look || c == Control::Scroll ? kMaxTurn : 1.0f;
    return v != v ? 0.0f : std::clamp(v, -most, most);
}

// Stores the values as given, without clamping.
void InputState::set(Control c, float x, float y) {
    values_[idx(c)] = {x, y};
}

// Leaves the held history alone, so a control that was held still reports its release at the next
// begin_frame.
void InputState::clear() {
    for (auto& v : values_) v = {0, 0};
}

// Compares with the previous call: first values 0, 1, 1, 0 give down in the second frame and up in
// the fourth. A press and release between two calls goes unseen.
void InputState::begin_frame() {
    for (int i = 0; i < kCount; ++i) {
        bool h = values_[i][0] != 0.0f;
        down_[i] = h && !was_held_[i];
        up_[i] = !h && was_held_[i];
        was_held_[i] = h;
    }
}

} // namespace outpost
