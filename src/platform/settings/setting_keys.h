#pragma once
#include <span>
#include <string_view>
#include <vector>

namespace outpost {

// One of the player's settings as the store keeps it: an integer under a key of its own,
// beside the progress keys and never one of them.
struct SettingRule {
    std::string_view key;
    int lo; // the values it may hold, both ends included
    int hi;
    int first; // what an absent key means
    // When not empty, the only values it may hold (lo and hi are the least and the greatest).
    std::span<const int> only = {};
};

// The settings with a meaning of their own, in the order a list of them shows.
enum class Setting : int {
    LookTouch,     // percent of the look speed of a drag
    LookMouse,     // percent of the look speed of the mouse
    LookPad,       // percent of the look speed of a gamepad's stick
    AimDownSights, // percent of the look speed while aiming through the sights
    InvertLook,    // 1: pushing up looks down
    AimAssist,     // 0 off, 1 low, 2 high (touch and gamepad only)
    AutoFire,      // 1: the gun fires while the crosshair rests on a foe
    GraphicsMode,  // 0 automatic, 1 low, 2 medium, 3 high
    FrameRateCap,  // frames per second: 30 or 60
    MusicVolume,   // percent, under the music switch
    EffectsVolume, // percent, under the sound switch
    VoicesVolume,  // percent, under the sound switch
    Subtitles,     // 1: spoken lines are written on screen
    SubtitleSize,  // 0 small, 1 medium, 2 large
    Haptics,       // 1: the device shakes on hits taken, kills and blasts
    Count
};

const SettingRule& setting_rule(Setting s);

// Every setting the store keeps, the touch layout's keys included, in the order above and
// then the layout's.
const std::vector<SettingRule>& all_settings();
// The setting under `key`, or nullptr when it is none of them.
const SettingRule* find_setting(std::string_view key);

} // namespace outpost
