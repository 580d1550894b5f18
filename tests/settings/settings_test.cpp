// The player's settings in the progress store: their first values, stored values held to
// their ranges, changes refused outside them, and the touch layout of each screen shape.
#include <cctype>
#include <climits>
#include <set>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/prefs/open_sqlite_prefs.h"
#include "platform/settings/settings.h"
#include "platform/settings/touch_layout.h"
#include "support/temp_dir.h"

using namespace outpost;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Drives the settings and touch layout functions against real stores and compares what comes back
// with literal values. The fixture's tests write to a memory store, either raw through `prefs.set`
// or through `write_setting`, which may refuse, and read back through `read_settings`, whose
// complaints land in a captured log. One store and one log last for a whole test, so earlier
// writes and warnings affect later checks in it. A SQLite file stands in for the memory store
// where values must outlive the store object, and a console script works on the same settings as
// text.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { log.add_sink(&lines); }
    // Goes back to the store at every call, so a test sees what it has written since the last one.
    Settings read() { return read_settings(prefs, log); }

    MemoryPrefs prefs;
    Log log;
    CaptureLogSink lines;
};

TEST_F(SettingsTest, AnEmptyStoreGivesEachSettingItsFirstValue) {
    Settings s = read();
    // Stored values are whole hundredths and these fields are fractions: a stored 100 reads as
    // 1.0, a stored 250 as 2.5.
    EXPECT_EQ(s.look_touch, 1.0f);
    EXPECT_EQ(s.look_mouse, 1.0f);
    EXPECT_EQ(s.aim_down_sights, 1.0f);
    EXPECT_FALSE(s.invert_look);
    EXPECT_EQ(s.aim_assist, AimAssist::Low);
    EXPECT_FALSE(s.auto_fire);
    EXPECT_EQ(s.graphics, GraphicsMode::Automatic);
    EXPECT_EQ(s.frame_rate_cap, 60);
    EXPECT_EQ(s.music_volume, 1.0f);
    EXPECT_FALSE(s.subtitles);
    EXPECT_EQ(s.subtitle_size, SubtitleSize::Medium);
    EXPECT_TRUE(s.haptics);
    // Reading writes nothing: a store the player never touched stays empty.
    for (const SettingRule& rule : all_settings()) EXPECT_FALSE(prefs.has(rule.key)) << rule.key;
}

// A store edited by hand or by another build: each value is used as its nearest allowed
// one, told once per key, and left in the store as it is.
TEST_F(SettingsTest, StoredValuesOutOfRangeAreUsedAsTheirNearest) {
    struct Case {
        const char* key;
        int stored;
        // The whole number `read_setting` returns, before `read_settings` scales it. With 30 and
        // 60 allowed, 31 goes to 30, while 45, equally far from both, goes up to 60.
        int used;
    } cases[] = {
        {"LookTouch", 5, 10},           {"LookMouse", INT_MAX, 400},   {"AimDownSights", 150, 150},
        {"AimAssist", -1, 0},           {"AimAssist", 9, 2},           {"InvertLook", 7, 1},
        {"FrameRateCap", 31, 30},       {"FrameRateCap", 45, 60},      {"FrameRateCap", 0, 30},
        {"FrameRateCap", INT_MIN, 30},  {"MusicVolume", 101, 100},     {"GraphicsMode", 4, 3},
        {"TouchPhoneFireSize", 10, 44}, {"TouchTabletOpacity", 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // A raw write skips the range check that `write_setting` makes, which is how a bad value
        // gets into the store here.
        prefs.set(c.key, c.stored);
        EXPECT_EQ(read_setting(prefs, log, *find_setting(c.key)), c.used);
        EXPECT_EQ(prefs.get(c.key), c.stored);
    }
    prefs.set("LookPad", 0);
    prefs.set("VoicesVolume", 250);
    // Empties the sink of the loop's warnings, so that the list below holds just those for the two
    // keys set above.
    lines.take();
    Settings s = read();
    // The second read is deliberate: the list below has one line a key, so a warning repeated on
    // every read would fail it.
    s = read();
    EXPECT_EQ(s.look_pad, 0.1f);
    EXPECT_EQ(s.voices_volume, 1.0f);
    EXPECT_THAT(lines.take(),
                ElementsAre("stored LookPad 0 is outside 10 to 400; the game uses 10",
                            "stored VoicesVolume 250 is outside 0 to 100; the game uses 100"));
    // Told once a key while the store is open, whatever it holds next.
    prefs.set("FrameRateCap", 50);
    // 50 is 10 from 60 and 20 from 30. No line is expected, because the loop above already had
    // FrameRateCap out of range in this same store.
    EXPECT_EQ(read().frame_rate_cap, 60);
    EXPECT_THAT(lines.take(), IsEmpty());
    // A new store with the same log: the warning comes again, so what has been told is remembered
    // by store and not by log.
    MemoryPrefs fresh;
    fresh.set("FrameRateCap", 50);
    EXPECT_EQ(read_settings(fresh, log).frame_rate_cap, 60);
    EXPECT_THAT(lines.take(),
                ElementsAre("stored FrameRateCap 50 is not 30 or 60; the game uses 60"));
}

TEST_F(SettingsTest, AChangeIsStoredOnlyWhenTheSettingMayHoldIt) {
    std::string err;
    // These three sit on the edge of what is allowed (the top of 0 to 2, the lower of 30 and 60,
    // the bottom of 0 to 100), so a limit that shut out its own end would fail here.
    EXPECT_TRUE(write_setting(prefs, "AimAssist", 2, err));
    EXPECT_TRUE(write_setting(prefs, "FrameRateCap", 30, err));
    EXPECT_TRUE(write_setting(prefs, "MusicVolume", 0, err));
    Settings s = read();
    EXPECT_EQ(s.aim_assist, AimAssist::High);
    EXPECT_EQ(s.frame_rate_cap, 30);
    EXPECT_EQ(s.music_volume, 0.0f);
    struct Refused {
        const char* key;
        int value;
        const char* why;
    } refused[] = {
        {"AimAssist", 3, "AimAssist takes 0 to 2, not 3"},
        {"FrameRateCap", 45, "FrameRateCap takes 30 or 60, not 45"},
        {"TouchPhoneFireSize", 43, "TouchPhoneFireSize takes 44 to 400, not 43"},
        {"TotalCurrency", 5, "'TotalCurrency' is not a setting"}, // progress is not a setting
    };
    for (const Refused& r : refused) {
        EXPECT_FALSE(write_setting(prefs, r.key, r.value, err));
        EXPECT_EQ(err, r.why);
        // A key may rightly be present with an earlier value, as AimAssist is with 2, so the check
        // is that the refused value itself did not get in.
        EXPECT_FALSE(prefs.has(r.key) && prefs.get(r.key) == r.value) << r.key;
    }
    EXPECT_EQ(read().aim_assist, AimAssist::High);
}

TEST_F(SettingsTest, NoSettingSharesAKeyWithProgressOrAnotherSetting) {
    std::set<std::string_view> seen;
    for (const SettingRule& s : all_settings()) {
        // `insert` gives false in `second` when the key is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(seen.insert(s.key).second) << s.key;
        EXPECT_GE(s.first, s.lo) << s.key;
        EXPECT_LE(s.first, s.hi) << s.key;
        for (std::string_view taken :
             {"TotalCurrency", "CurrentEnvIndex", "CurrentGunIndex", "ActiveLevel", "level1",
              "level2", "sound", "music", "RemoveAds"})
            EXPECT_NE(s.key, taken);
        // A per-gun key is a prefix and digits; no setting ends in a digit.
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(s.key.back()))) << s.key;
    }
    // Beyond the `Setting` values come 2 * (2 + 3 * 10) = 64 touch layout keys, 32 for each device
    // shape. Adding or dropping a key of that kind means changing this sum.
    EXPECT_EQ(all_settings().size(), static_cast<size_t>(Setting::Count) + 2 * (2 + 3 * 10));
}

TEST_F(SettingsTest, ChangesOutlastARestart) {
    // Declared before the stores so that it is destroyed after them: the database is closed by the
    // time its directory is removed.
    test::TempDir dir;
    std::string file = dir.file("prefs.sqlite");
    std::string err;
    {
        // The inner block ends this store's life before the file is opened again, so the values
        // read later must have come from disk.
        PrefsOpenResult r = open_sqlite_prefs(file);
        ASSERT_TRUE(r.store) << r.error;
        ASSERT_TRUE(write_setting(*r.store, "LookTouch", 250, err));
        ASSERT_TRUE(write_setting(*r.store, "Subtitles", 1, err));
        TouchLayout l;
        l.places[1].centre = {0.1f, 0.8f};
        l.places[1].size = 120;
        ASSERT_TRUE(save_touch_layout(*r.store, DeviceShape::Phone, l));
    }
    PrefsOpenResult r = open_sqlite_prefs(file);
    ASSERT_TRUE(r.store) << r.error;
    Settings s = read_settings(*r.store, log);
    EXPECT_EQ(s.look_touch, 2.5f);
    EXPECT_TRUE(s.subtitles);
    TouchLayout l = read_touch_layout(*r.store, log, DeviceShape::Phone);
    // The test never sets `custom` itself; the read reports it once a layout has been saved for
    // the shape.
    EXPECT_TRUE(l.custom);
    EXPECT_EQ(l.places[1].centre, glm::vec2(0.1f, 0.8f));
    EXPECT_EQ(l.places[1].size, 120.0f);
}

TEST_F(SettingsTest, TheConsoleReadsSettingsAsUsedAndChangesThemAsAScreenWould) {
    WorldConfig config;
    // The world works on the fixture's own store, so the last check can look there for what the
    // console wrote.
    config.prefs = &prefs;
    World w(config);
    std::FILE* out = std::tmpfile();
    // `prefs set` stores 9000 unchecked and `settings get` then prints the 400 in use, whereas
    // `settings set` is held to the rule and fails on the script's fifth line.
    std::istringstream script("prefs set LookMouse 9000\nsettings get LookMouse\n"
                              "settings set AutoFire 1\nsettings get AutoFire\n"
                              "settings set AutoFire 2\n");
    int status = Console(w, out, out).run(script);
    // A stream just written to must be repositioned before it is read.
    std::rewind(out);
    char buf[512] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, out);
    std::fclose(out);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(std::string(buf, n), "400\n1\nerror: line 5: AutoFire takes 0 to 1, not 2\n");
    EXPECT_EQ(prefs.get("AutoFire"), 1);
}

TEST(TouchLayout, EachShapeKeepsItsOwnLayoutAndAResetGivesTheInterfacesOwnBack) {
    MemoryPrefs prefs;
    Log log;
    TouchLayout l;
    l.opacity = 0.5f;
    int fire = touch_control_index("fire");
    // An unknown name gives -1, which cast to `size_t` would index far outside `places`, so the
    // test has to stop here.
    ASSERT_GE(fire, 0);
    l.places[static_cast<size_t>(fire)] = {{0.9f, 0.7f}, 96};
    ASSERT_TRUE(save_touch_layout(prefs, DeviceShape::Tablet, l));
    EXPECT_FALSE(read_touch_layout(prefs, log, DeviceShape::Phone).custom);
    TouchLayout back = read_touch_layout(prefs, log, DeviceShape::Tablet);
    EXPECT_TRUE(back.custom);
    EXPECT_EQ(back.opacity, 0.5f);
    EXPECT_EQ(back.places[static_cast<size_t>(fire)].centre, glm::vec2(0.9f, 0.7f));
    ASSERT_TRUE(reset_touch_layout(prefs, DeviceShape::Tablet));
    EXPECT_FALSE(read_touch_layout(prefs, log, DeviceShape::Tablet).custom);
    EXPECT_EQ(touch_control_index("warp"), -1);
}

TEST(TouchLayout, TheMirroredPresetSwapsLeftAndRight) {
    TouchLayout l;
    l.custom = true;
    l.places[0] = {{0.15f, 0.75f}, 200}; // the stick, bottom left
    l.places[1] = {{0.9f, 0.6f}, 90};    // fire, right
    // Each x becomes its distance from the other side, 0.15 to 0.85 and 0.9 to 0.1, while height
    // and size stay.
    TouchLayout m = mirrored(l);
    EXPECT_FLOAT_EQ(m.places[0].centre.x, 0.85f);
    EXPECT_FLOAT_EQ(m.places[1].centre.x, 0.1f);
    EXPECT_EQ(m.places[1].centre.y, 0.6f);
    EXPECT_EQ(m.places[1].size, 90.0f);
    // Exact equality suits this place because 1 - 0.9f loses nothing in a float; an x under 0.5,
    // like the stick's, may come back rounded.
    EXPECT_EQ(mirrored(m).places[1].centre.x, l.places[1].centre.x);
}

TEST(TouchLayout, APlaceIsKeptOnScreenAndNeverBelowAFingertip) {
    // Centres are fractions of this screen and sizes are in its units. A place of size 78 reaches
    // 39 from its centre, so one put at the bottom left corner moves to x = 39 / 844 and y = 1 -
    // 39 / 390 = 0.9. The size is held between 44 and the shorter side, 390.
    glm::vec2 phone{844, 390};
    struct Case {
        TouchPlace in;
        TouchPlace out;
    } cases[] = {
        {{{0.5f, 0.5f}, 10}, {{0.5f, 0.5f}, 44}},                   // too small
        {{{0.0f, 1.0f}, 78}, {{39.0f / 844, 1 - 39.0f / 390}, 78}}, // off the corner
        {{{0.5f, 0.5f}, 2000}, {{0.5f, 0.5f}, 390}},                // no larger than the screen
    };
    for (const Case& c : cases) {
        TouchPlace p = kept_on_screen(c.in, phone);
        EXPECT_FLOAT_EQ(p.size, c.out.size);
        EXPECT_FLOAT_EQ(p.centre.x, c.out.centre.x);
        EXPECT_FLOAT_EQ(p.centre.y, c.out.centre.y);
    }
    EXPECT_EQ(device_shape({844, 390}), DeviceShape::Phone);
    EXPECT_EQ(device_shape({390, 844}), DeviceShape::Phone); // upright too
    EXPECT_EQ(device_shape({1024, 768}), DeviceShape::Tablet);
}

} // namespace
