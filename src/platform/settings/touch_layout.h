#pragma once
#include <array>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/settings/setting_keys.h"

namespace outpost {

class Log;
class PrefsStore;

// Where the player put the on-screen controls, kept apart for each shape of screen, since a
// thumb's reach differs on a phone held sideways and on a tablet.
enum class DeviceShape : int { Phone, Tablet, Count };

// The controls a layout places, by the input control each holds ("move" is the stick).
inline constexpr std::array<std::string_view, 10> kTouchControls = {
    "move", "fire", "zoom", "jump", "crouch", "reload", "use", "grenade", "melee", "camera-toggle"};
inline constexpr int kTouchControlCount = static_cast<int>(kTouchControls.size());
// A control is never smaller than a fingertip: 44 points across.
inline constexpr float kSmallestControl = 44;
inline constexpr float kLargestControl = 400;

struct TouchPlace {
    glm::vec2 centre{0.5f}; // in fractions of the screen, from its top left
    float size = 88;        // points across (and down: the controls are round or square)
};

struct TouchLayout {
    // False: the interface's own places (none saved, or reset); the places below mean nothing.
    bool custom = false;
    float opacity = 1; // of every control, 0.2 to 1
    std::array<TouchPlace, kTouchControlCount> places{};
};

// A screen whose short side has 600 points or more is a tablet's.
DeviceShape device_shape(glm::vec2 screen_points);
std::string_view shape_name(DeviceShape s); // "phone", "tablet"
// The index of a control in kTouchControls, or -1.
int touch_control_index(std::string_view control);

// Stored values out of range are used as their nearest (told once in the log).
TouchLayout read_touch_layout(PrefsStore& prefs, Log& log, DeviceShape shape);
// Every place at once, so a layout is never half saved. False when the store lost it.
bool save_touch_layout(PrefsStore& prefs, DeviceShape shape, const TouchLayout& layout);
// Back to the interface's own places (keys are never deleted, so a switch says so).
bool reset_touch_layout(PrefsStore& prefs, DeviceShape shape);

// The layout for the other hand: every control where its mirror image across the screen's
// middle is.
TouchLayout mirrored(const TouchLayout& layout);
// The place as it can be on a screen of that many points: at least 44 points across, no
// wider than the screen, and wholly on it.
TouchPlace kept_on_screen(TouchPlace place, glm::vec2 screen_points);

// The layout's keys for the settings' list ("TouchPhoneCustom", "TouchPhoneOpacity",
// "TouchPhoneFireX", "TouchPhoneFireY", "TouchPhoneFireSize", ...; then the tablet's).
const std::vector<SettingRule>& touch_layout_settings();

} // namespace outpost
