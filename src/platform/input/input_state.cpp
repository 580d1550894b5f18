#include "platform/input/input_state.h"

#include <cmath>

#include "platform/engine/reflect/codec.h"
#include <algorithm>

namespace outpost {
namespace {
struct ControlName {
    std::string_view name;
    int arity;
};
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
    float most = c == Control::Look || c == Control::Scroll ? kMaxTurn : 1.0f;
    return v != v ? 0.0f : std::clamp(v, -most, most);
}

void InputState::set(Control c, float x, float y) {
    values_[idx(c)] = {x, y};
}

void InputState::clear() {
    for (auto& v : values_) v = {0, 0};
}

namespace {
constexpr std::string_view kStyles[] = {"device", "assist", "auto-fire", "invert-look",
                                        "aim-down-sights"};

template <class E, size_t N>
bool word_of(std::string_view w, const std::string_view (&words)[N], E& out) {
    for (size_t i = 0; i < N; ++i)
        if (words[i] == w) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}
} // namespace

bool InputState::is_style(std::string_view name) {
    for (std::string_view s : kStyles)
        if (s == name) return true;
    return false;
}

bool InputState::set_style(std::string_view name, std::string_view v, std::string& err) {
    static constexpr std::string_view kDevices[] = {"mouse", "touch", "pad"};
    static constexpr std::string_view kAssists[] = {"off", "low", "high"};
    static constexpr std::string_view kSwitch[] = {"off", "on"};
    bool ok = false;
    int on = 0;
    if (name == "device") {
        ok = word_of(v, kDevices, style_.device);
    } else if (name == "assist") {
        ok = word_of(v, kAssists, style_.assist);
    } else if (name == "auto-fire" || name == "invert-look") {
        ok = word_of(v, kSwitch, on);
        if (ok) (name == "auto-fire" ? style_.auto_fire : style_.invert_look) = on == 1;
    } else if (name == "aim-down-sights") {
        float f = 0;
        ok = codec::parse_float(v, f) && std::isfinite(f) && f > 0;
        if (ok) style_.aim_down_sights = f;
    } else {
        err = "'" + std::string(name) + "' is no part of the controls' style";
        return false;
    }
    if (!ok) {
        err = "input " + std::string(name) + " takes " +
              (name == "device"            ? "mouse, touch or pad"
               : name == "assist"          ? "off, low or high"
               : name == "aim-down-sights" ? "a factor above 0"
                                           : "on or off") +
              ", not '" + std::string(v) + "'";
    }
    return ok;
}

void InputState::begin_frame() {
    for (int i = 0; i < kCount; ++i) {
        bool h = values_[i][0] != 0.0f;
        down_[i] = h && !was_held_[i];
        up_[i] = !h && was_held_[i];
        was_held_[i] = h;
    }
}

} // namespace outpost
