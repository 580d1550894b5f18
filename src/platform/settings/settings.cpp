/*
 * Stands between the integers in the store and the values the game uses. Reading is lenient:
 * read_setting() turns an absent or disallowed value into a usable one, and read_settings()
 * converts each result to a factor, a flag or an enum. Writing is strict: write_setting() refuses
 * what the rule doesn't allow instead of adjusting it, so a caller must clamp first.
 * control_style() then picks out what the controls need for one device.
 */
#include "platform/settings/settings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/stored_value.h"

namespace outpost {

namespace {

// The allowed value nearest `v` (the greater of two as near).
int nearest_of(std::span<const int> only, int v) {
    // `only` must not be empty, and must ascend for a tie to go to the greater value: 45 lies 15
    // from both 30 and 60, and `<=` lets the later 60 win.
    int best = only.front();
    for (int o : only)
        if (std::llabs(static_cast<long long>(o) - v) <=
            std::llabs(static_cast<long long>(best) - v))
            best = o;
    return best;
}

// Words the list for a message: 30 and 60 become "30 or 60", and three values read "a, b or c".
std::string allowed_text(std::span<const int> only) {
    std::string s;
    for (size_t i = 0; i < only.size(); ++i)
        s += (i == 0 ? "" : i + 1 == only.size() ? " or " : ", ") + std::to_string(only[i]);
    return s;
}

// Turns a stored percentage into a factor, so 150 becomes 1.5.
float percent(PrefsStore& p, Log& log, Setting s) {
    return static_cast<float>(read_setting(p, log, setting_rule(s))) / 100.0f;
}

bool on(PrefsStore& p, Log& log, Setting s) {
    return read_setting(p, log, setting_rule(s)) == 1;
}

} // namespace

int read_setting(PrefsStore& prefs, Log& log, const SettingRule& s) {
    // An absent key is normal, so its first value is returned without a word in the log.
    if (!prefs.has(s.key)) return s.first;
    int v = read_in_range(prefs, log, s.key, {s.lo, s.hi});
    if (s.only.empty() || std::find(s.only.begin(), s.only.end(), v) != s.only.end()) return v;
    // Only the returned value changes; the store keeps what it held. first_notice() guards the
    // message because settings may be read every frame, as a settings row does.
    int used = nearest_of(s.only, v);
    if (prefs.first_notice(s.key))
        log.write("stored " + std::string(s.key) + " " + std::to_string(v) + " is not " +
                  allowed_text(s.only) + "; the game uses " + std::to_string(used));
    return used;
}

Settings read_settings(PrefsStore& p, Log& log) {
    Settings s;
    s.look_touch = percent(p, log, Setting::LookTouch);
    s.look_mouse = percent(p, log, Setting::LookMouse);
    s.look_pad = percent(p, log, Setting::LookPad);
    s.aim_down_sights = percent(p, log, Setting::AimDownSights);
    s.invert_look = on(p, log, Setting::InvertLook);
    // The cast relies on the rule's range matching the enumerators, here 0 to 2. A new enumerator
    // needs a higher top in the rule table too, as do the graphics mode and subtitle size.
    s.aim_assist = static_cast<AimAssist>(read_setting(p, log, setting_rule(Setting::AimAssist)));
    s.auto_fire = on(p, log, Setting::AutoFire);
    s.graphics =
        static_cast<GraphicsMode>(read_setting(p, log, setting_rule(Setting::GraphicsMode)));
    s.frame_rate_cap = read_setting(p, log, setting_rule(Setting::FrameRateCap));
    s.music_volume = percent(p, log, Setting::MusicVolume);
    s.effects_volume = percent(p, log, Setting::EffectsVolume);
    s.voices_volume = percent(p, log, Setting::VoicesVolume);
    s.subtitles = on(p, log, Setting::Subtitles);
    s.subtitle_size =
        static_cast<SubtitleSize>(read_setting(p, log, setting_rule(Setting::SubtitleSize)));
    s.haptics = on(p, log, Setting::Haptics);
    return s;
}

Settings read_settings(World& w) {
    return read_settings(w.prefs(), w.log());
}

// `err` is set only when the result is false.
bool write_setting(PrefsStore& prefs, std::string_view key, int value, std::string& err) {
    const SettingRule* s = find_setting(key);
    if (!s) {
        err = "'" + std::string(key) + "' is not a setting";
        return false;
    }
    bool allowed = s->only.empty()
                       ? value >= s->lo && value <= s->hi
                       : std::find(s->only.begin(), s->only.end(), value) != s->only.end();
    // The message names what would be accepted, such as "FrameRateCap takes 30 or 60, not 45".
    if (!allowed) {
        err = std::string(key) + " takes " +
              (s->only.empty() ? std::to_string(s->lo) + " to " + std::to_string(s->hi)
                               : allowed_text(s->only)) +
              ", not " + std::to_string(value);
        return false;
    }
    if (prefs.set(key, value)) return true;
    err = prefs.write_error();
    return false;
}

ControlStyle control_style(const Settings& s, LookDevice device) {
    ControlStyle c;
    c.device = device;
    // The stored choice is left alone, so a style made later for another device has the player's
    // assist again.
    c.assist = device == LookDevice::Mouse ? AimAssist::Off : s.aim_assist;
    c.auto_fire = s.auto_fire;
    c.invert_look = s.invert_look;
    c.aim_down_sights = s.aim_down_sights;
    return c;
}

} // namespace outpost
