/*
 * Holds the table of setting rules and finds them by enum or by key. setting_rule() indexes the
 * table directly, while find_setting() searches the list from all_settings(), which adds the touch
 * layout's rules after the table's.
 */
#include "platform/settings/setting_keys.h"

#include <array>

#include "platform/settings/touch_layout.h"

namespace outpost {

namespace {

constexpr int kFrameRates[] = {30, 60};

// Rows must stand in the order of Setting, since the enum value is the index. A missing row would
// still compile and leave an empty rule at the end.
constexpr std::array<SettingRule, static_cast<size_t>(Setting::Count)> kSettings = {{
    {"LookTouch", 10, 400, 100},
    {"LookMouse", 10, 400, 100},
    {"LookPad", 10, 400, 100},
    {"AimDownSights", 20, 200, 100},
    {"InvertLook", 0, 1, 0},
    // Low for a person: phone shooters ship with some help for thumbs.
    {"AimAssist", 0, 2, 1},
    {"AutoFire", 0, 1, 0},
    {"GraphicsMode", 0, 3, 0},
    {"FrameRateCap", 30, 60, 60, kFrameRates},
    {"MusicVolume", 0, 100, 100},
    {"EffectsVolume", 0, 100, 100},
    {"VoicesVolume", 0, 100, 100},
    {"Subtitles", 0, 1, 0},
    {"SubtitleSize", 0, 2, 1},
    {"Haptics", 0, 1, 1},
}};

} // namespace

const SettingRule& setting_rule(Setting s) {
    return kSettings[static_cast<size_t>(s)];
}

const std::vector<SettingRule>& all_settings() {
    // Built on the first call and constant afterwards, so the pointers find_setting() returns stay
    // valid.
    static const std::vector<SettingRule> all = [] {
        std::vector<SettingRule> v(kSettings.begin(), kSettings.end());
        for (const SettingRule& s : touch_layout_settings()) v.push_back(s);
        return v;
    }();
    return all;
}

const SettingRule* find_setting(std::string_view key) {
    for (const SettingRule& s : all_settings())
        if (s.key == key) return &s;
    return nullptr;
}

} // namespace outpost
