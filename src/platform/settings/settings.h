#pragma once
#include <string>
#include <string_view>

#include "platform/input/input_state.h"
#include "platform/settings/setting_keys.h"

namespace outpost {

class Log;
class PrefsStore;
class World;

enum class GraphicsMode : int { Automatic, Low, Medium, High };
enum class SubtitleSize : int { Small, Medium, Large };

// The player's settings as the game uses them, read from the store: each key's stored value
// held to its range (see setting_keys.h), an absent one its first value.
struct Settings {
    float look_touch = 1; // times the drag's own look speed
    float look_mouse = 1;
    float look_pad = 1;
    float aim_down_sights = 1; // times the view's own speed while aiming
    bool invert_look = false;
    AimAssist aim_assist = AimAssist::Low;
    bool auto_fire = false;
    GraphicsMode graphics = GraphicsMode::Automatic;
    int frame_rate_cap = 60;
    float music_volume = 1; // 0 to 1
    float effects_volume = 1;
    float voices_volume = 1;
    bool subtitles = false;
    SubtitleSize subtitle_size = SubtitleSize::Medium;
    bool haptics = true;
};

// The value of one setting as the game uses it: held to its range or to the nearest of the
// values it may hold, told once in the log; absent, its first value.
int read_setting(PrefsStore& prefs, Log& log, const SettingRule& s);
Settings read_settings(PrefsStore& prefs, Log& log);
Settings read_settings(World& w);

// Stores a setting the player changed. A key that is no setting, or a value it may not hold,
// is refused with why (a screen offers only what it may hold); so is a write the store lost.
bool write_setting(PrefsStore& prefs, std::string_view key, int value, std::string& err);

// How the player's settings set up the controls of the device that looks: the assist only
// ever helps a thumb (a drag or a stick), never the mouse.
ControlStyle control_style(const Settings& s, LookDevice device);

} // namespace outpost
