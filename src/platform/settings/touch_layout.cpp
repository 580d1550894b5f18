/*
 * Keeps one layout of the on-screen controls for each device shape as whole numbers in the
 * preferences store. A single table of rules, built on first use, gives every key its range and
 * default, and reading, saving and resetting find their keys in it by shape and field number.
 * Saving scales fractions up and reading divides them back, so the two must agree on scale and
 * field order. Mirroring and fitting to a screen work on values in memory and touch no
 * preferences.
 */
#include "platform/settings/touch_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/prefs/prefs_store.h"
#include "platform/prefs/stored_value.h"

namespace outpost {

namespace {

constexpr std::array<std::string_view, 2> kShapeKeys = {"Phone", "Tablet"};
// In the same order as kTouchControls, because one index picks both the key and the place; a
// control moved in one list alone would be stored under another's name.
constexpr std::array<std::string_view, kTouchControlCount> kControlKeys = {
    "Move", "Fire", "Zoom", "Jump", "Crouch", "Reload", "Use", "Grenade", "Melee", "CameraToggle"};
constexpr int kPerMille = 1000; // a place's fractions are kept in thousandths

// The keys of one shape: custom, opacity, then x, y and size of each control.
constexpr int kKeysPerShape = 2 + 3 * kTouchControlCount;

struct Keys {
    std::vector<std::string> names; // the keys' storage; the rules view them
    std::vector<SettingRule> rules;
};

const Keys& keys() {
    static const Keys k = [] {
        Keys k;
        k.names.reserve(kShapeKeys.size() * kKeysPerShape);
        for (std::string_view shape : kShapeKeys) {
            std::string base = "Touch" + std::string(shape);
            k.names.push_back(base + "Custom");
            k.names.push_back(base + "Opacity");
            for (std::string_view c : kControlKeys)
                for (const char* field : {"X", "Y", "Size"})
                    k.names.push_back(base + std::string(c) + field);
        }
        // Starts only once all names are in, since the rules view the strings and a vector still
        // growing could move them.
        for (size_t i = 0; i < k.names.size(); ++i) {
            int field = static_cast<int>(i % kKeysPerShape);
            SettingRule s{k.names[i], 0, kPerMille, kPerMille / 2};
            if (field == 0) s = {k.names[i], 0, 1, 0};
            if (field == 1) s = {k.names[i], 20, 100, 100};
            // From field 2 on, the fields run x, y, size: field 4 is the first control's size, as
            // (4 - 2) % 3 is 2.
            if (field >= 2 && (field - 2) % 3 == 2)
                s = {k.names[i], static_cast<int>(kSmallestControl),
                     static_cast<int>(kLargestControl), 88};
            k.rules.push_back(s);
        }
        // Moving a vector hands over its buffer, so the rules still view the same strings; a
        // copied Keys would have rules viewing the source's names.
        return k;
    }();
    return k;
}

// Each shape takes 32 consecutive rules: the tablet's "Fire" x is 1 * 32 + 2 + 3 * 1 = 37. `Count`
// is no shape and would index past the end.
const SettingRule& rule_at(DeviceShape shape, int field) {
    return keys().rules[static_cast<size_t>(static_cast<int>(shape) * kKeysPerShape + field)];
}

int read(PrefsStore& prefs, Log& log, const SettingRule& s) {
    // A key never saved gives its default here, without going through the range check.
    if (!prefs.has(s.key)) return s.first;
    return read_in_range(prefs, log, s.key, {s.lo, s.hi});
}

} // namespace

DeviceShape device_shape(glm::vec2 pt) {
    return std::min(pt.x, pt.y) >= 600 ? DeviceShape::Tablet : DeviceShape::Phone;
}

std::string_view shape_name(DeviceShape s) {
    return s == DeviceShape::Tablet ? "tablet" : "phone";
}

int touch_control_index(std::string_view control) {
    for (int i = 0; i < kTouchControlCount; ++i)
        if (kTouchControls[static_cast<size_t>(i)] == control) return i;
    return -1;
}

TouchLayout read_touch_layout(PrefsStore& prefs, Log& log, DeviceShape shape) {
    TouchLayout l;
    l.custom = read(prefs, log, rule_at(shape, 0)) == 1;
    l.opacity = static_cast<float>(read(prefs, log, rule_at(shape, 1))) / 100.0f;
    for (int c = 0; c < kTouchControlCount; ++c) {
        TouchPlace& p = l.places[static_cast<size_t>(c)];
        p.centre.x = static_cast<float>(read(prefs, log, rule_at(shape, 2 + 3 * c))) / kPerMille;
        p.centre.y = static_cast<float>(read(prefs, log, rule_at(shape, 3 + 3 * c))) / kPerMille;
        p.size = static_cast<float>(read(prefs, log, rule_at(shape, 4 + 3 * c)));
    }
    return l;
}

bool save_touch_layout(PrefsStore& prefs, DeviceShape shape, const TouchLayout& l) {
    std::array<PrefsWrite, kKeysPerShape> w{};
    auto at = [&](int field, float v) {
        const SettingRule& s = rule_at(shape, field);
        // Rounds before clamping: a centre of 0.1234 is kept as 123, and one at 1.2, off the
        // screen, as 1000.
        w[static_cast<size_t>(field)] = {s.key,
                                         std::clamp(static_cast<int>(std::lround(v)), s.lo, s.hi)};
    };
    // Saving makes the layout custom whatever `l.custom` says.
    at(0, 1);
    at(1, l.opacity * 100);
    for (int c = 0; c < kTouchControlCount; ++c) {
        const TouchPlace& p = l.places[static_cast<size_t>(c)];
        at(2 + 3 * c, p.centre.x * kPerMille);
        at(3 + 3 * c, p.centre.y * kPerMille);
        at(4 + 3 * c, p.size);
    }
    return prefs.set_all(w);
}

bool reset_touch_layout(PrefsStore& prefs, DeviceShape shape) {
    // Only the switch is written; the saved places stay in the store and are still read, with
    // `custom` false.
    return prefs.set(rule_at(shape, 0).key, 0);
}

TouchLayout mirrored(const TouchLayout& l) {
    TouchLayout m = l;
    for (TouchPlace& p : m.places) p.centre.x = 1 - p.centre.x;
    return m;
}

TouchPlace kept_on_screen(TouchPlace p, glm::vec2 screen) {
    // Never below 44, so that the clamp's upper bound cannot fall under its lower one on a tiny or
    // empty screen.
    float widest = std::max(kSmallestControl, std::min(screen.x, screen.y));
    p.size = std::clamp(p.size, kSmallestControl, std::min(kLargestControl, widest));
    for (int i = 0; i < 2; ++i) {
        // A side without length has nothing to fit to and would be divided by below.
        if (screen[i] <= 0) continue;
        // Half the control as a share of this side: 88 points on a side of 880 give 0.05, so the
        // centre stays within 0.05 to 0.95. The cap of 0.5 centres a control larger than the side
        // and keeps the bounds in order.
        float half = std::min(0.5f, p.size * 0.5f / screen[i]);
        p.centre[i] = std::clamp(p.centre[i], half, 1 - half);
    }
    return p;
}

const std::vector<SettingRule>& touch_layout_settings() {
    return keys().rules;
}

} // namespace outpost
