/*
 * Loads a small scene around a SoundManager and checks how the stored `sound` and `music` values
 * steer the icons, the master volume, the music, the click and a stinger. In both keys 0 means on,
 * and a missing key counts as on too. The tests press the scene's buttons or call the manager
 * directly, then compare a Heard snapshot of the world with the expected state. The master volume
 * is a static shared by successive worlds, so it is put to 0.5 before a load to show that the
 * manager itself wrote it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/ui/button.h"
#include "platform/world_setup.h"
#include "presentation/SoundManager.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// Indicators, the click, the music at a volume of its own, and one button per switch.
const char* kScene = R"({"objects": [
    {"name": "SoundOnIcon", "id": "son"}, {"name": "SoundOffIcon", "id": "soff"},
    {"name": "MusicOnIcon", "id": "mon"}, {"name": "MusicOffIcon", "id": "moff"},
    {"name": "Click", "id": "click", "components": [{"type": "AudioSource", "clip": "click", "play_on_awake": false}]},
    {"name": "Music", "id": "music", "components": [
      {"type": "AudioSource", "clip": "music", "play_on_awake": false, "loop": true, "volume": 0.6}]},
    {"name": "Panel", "active": false, "children": [
      {"name": "Stinger", "id": "sting", "components": [{"type": "AudioSource", "clip": "music_win"}]}]},
    {"name": "Sounds", "id": "sounds", "components": [{"type": "SoundManager", "soundOn": "son", "soundOff": "soff",
      "MusicOn": "mon", "MusicOff": "moff", "buttonsound": "click", "Gamemusic": "music",
      "stingers": ["sting"]}]},
    {"name": "SoundONButton", "components": [{"type": "Button", "actions": [{"target": "sounds", "component": "SoundManager", "op": "SoundON"}]}]},
    {"name": "SoundOFFButton", "components": [{"type": "Button", "actions": [{"target": "sounds", "component": "SoundManager", "op": "SoundOFF"}]}]},
    {"name": "MusicONButton", "components": [{"type": "Button", "actions": [{"target": "sounds", "component": "SoundManager", "op": "MusicON"}]}]},
    {"name": "MusicOFFButton", "components": [{"type": "Button", "actions": [{"target": "sounds", "component": "SoundManager", "op": "MusicOFF"}]}]},
    {"name": "ClickButton", "components": [{"type": "Button", "actions": [{"target": "sounds", "component": "SoundManager", "op": "BSound"}]}]}
]})";

// Which indicators show, what is audible and whether the music plays.
struct Heard {
    bool sound_on_icon, sound_off_icon, music_on_icon, music_off_icon;
    float master;
    bool music_playing;
    // Compares the volume exactly, which works because the expected master values, 0 and 1, are
    // exact in a float.
    friend bool operator==(const Heard&, const Heard&) = default;
};

// Lets gtest print a readable state when a comparison fails; it must stay in the namespace of
// Heard to be found.
std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << "soundOn " << h.sound_on_icon << " soundOff " << h.sound_off_icon << " MusicOn "
              << h.music_on_icon << " MusicOff " << h.music_off_icon << " master " << h.master
              << " music " << h.music_playing;
}

// Looks the icons up with find_any, since one of each pair is inactive. The values must keep the
// order of the fields in Heard.
Heard heard(World& w) {
    auto active = [&](const char* name) { return w.find_any(name)->active_self(); };
    return {active("SoundOnIcon"), active("SoundOffIcon"),
            active("MusicOnIcon"), active("MusicOffIcon"),
            AudioListener::volume, w.find_any("Music")->get_component<AudioSource>()->playing};
}

// Returns void because ASSERT_EQ needs it; a failed load ends only this helper, and the calling
// test runs on. The build index is what picks the music volume.
void load_at(World& w, int build_index) {
    ASSERT_EQ(w.load_scene_text(kScene, "Sounds", build_index), "");
}

const Heard kAllOn{true, false, true, false, 1, true};

class Sounds : public WorldTest {
protected:
    Sounds() { AudioListener::volume = 0.5f; } // something neither switch writes

    // Looked up anew on each call, so the reference belongs to the scene loaded last.
    AudioSource& music() { return *world().find_any("Music")->get_component<AudioSource>(); }
    AudioSource& click() { return *world().find_any("Click")->get_component<AudioSource>(); }
    void press(const char* button) {
        ASSERT_TRUE(world().find(button)->get_component<Button>()->click());
    }
};

// The scene gives the music 0.6. Index 0 turns that into 1 and indexes 1 and 2 into 0.25, while -1
// keeps 0.6.
TEST_F(Sounds, AFreshStoreHasSoundAndMusicOnAndTheMusicVolumeFollowsTheScene) {
    struct Case {
        int build_index;
        float volume;
    } cases[] = {{0, 1.0f}, {1, 0.25f}, {2, 0.25f}, {-1, 0.6f}}; // no valid scene: left as it was
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build_index);
        // The round before left the master at 1, which would hide a manager that no longer sets
        // it.
        AudioListener::volume = 0.5f;
        load_at(world(), c.build_index);
        frames(1);
        EXPECT_EQ(heard(world()), kAllOn);
        EXPECT_EQ(music().volume, c.volume);
        // Each load brings a new manager, and the static instance must point to that one.
        EXPECT_EQ(SoundManager::instance.get(),
                  world().find("Sounds")->get_component<SoundManager>());
        EXPECT_FALSE(world().prefs().has("sound")); // applying a state writes nothing
        EXPECT_FALSE(world().prefs().has("music"));
        music().volume = 0.7f; // any other change lasts one frame
        frames(1);
        // At index 1 the 0.7 is back at 0.25 after one frame; at -1 nothing rewrites it, so 0.7
        // stays.
        EXPECT_EQ(music().volume, c.build_index < 0 ? 0.7f : c.volume);
    }
}

TEST_F(Sounds, TheButtonsSwitchAndStoreAtOnce) {
    load_at(world(), 1);
    frames(30);
    press("SoundONButton"); // ON switches off
    EXPECT_EQ(world().prefs().get("sound"), 1);
    // No frame runs between a press and its check, so the switch itself must update the icons and
    // the volume.
    EXPECT_EQ(heard(world()), (Heard{false, true, true, false, 0, true})); // music plays, inaudible
    press("SoundOFFButton");
    EXPECT_EQ(world().prefs().get("sound"), 0);
    EXPECT_EQ(heard(world()), kAllOn);

    press("MusicONButton");
    EXPECT_EQ(world().prefs().get("music"), 1);
    EXPECT_EQ(heard(world()), (Heard{true, false, false, true, 1, false}));
    frames(30);
    press("MusicOFFButton");
    EXPECT_EQ(world().prefs().get("music"), 0);
    EXPECT_EQ(heard(world()), kAllOn);
    // The music had played for over 30 frames before it was switched off, so 0 here means it began
    // anew rather than resumed.
    EXPECT_EQ(music().time, 0.0f);

    frames(30); // playing again restarts the music from its beginning
    ASSERT_GT(music().time, 0.0f);
    // Called while the music is already on: the same switch still restarts it.
    world().find("Sounds")->get_component<SoundManager>()->MusicOFF();
    EXPECT_EQ(music().time, 0.0f);
}

// A stored 0 starts the click and 1 stops it even in mid-play. With 2 the press changes nothing: a
// stopped click stays stopped and a playing one plays on.
TEST_F(Sounds, TheClickPlaysWhileSoundIsOnStopsWhileOffAndIgnoresOtherValues) {
    struct Case {
        int stored;
        bool from_stopped, from_playing; // whether the click plays afterwards
    } cases[] = {{0, true, true}, {1, false, false}, {2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        world().prefs().set("sound", c.stored);
        load_at(world(), 1);
        frames(1);
        press("ClickButton");
        EXPECT_EQ(click().playing, c.from_stopped);
        // Started by hand, so the second press meets a playing click whatever the first one did.
        click().play();
        frames(1);
        press("ClickButton");
        EXPECT_EQ(click().playing, c.from_playing);
    }
}

// Unlike the click, which leaves a 2 alone, loading treats 2 and -3 just as it treats 1.
TEST_F(Sounds, AStoredValueOtherThanZeroOrOneCountsAsOff) {
    world().prefs().set("sound", 2);
    world().prefs().set("music", -3);
    load_at(world(), 1);
    frames(1);
    EXPECT_EQ(heard(world()), (Heard{false, true, false, true, 0, false}));
}

// A stinger plays when its panel shows, as long as the music switch is on.
TEST_F(Sounds, TheStingersFollowTheMusicSwitch) {
    load_at(world(), 1);
    frames(1);
    SceneObject& panel = *world().find_any("Panel");
    AudioSource& stinger = *world().find_any("Stinger")->get_component<AudioSource>();
    // Shows the panel for one frame, notes whether the stinger played, then hides it again so that
    // the next call starts from a hidden panel.
    auto shown = [&]() {
        panel.set_active(true);
        frames(1);
        bool playing = stinger.playing;
        panel.set_active(false);
        frames(1);
        return playing;
    };
    EXPECT_TRUE(shown());
    press("MusicONButton");
    EXPECT_FALSE(shown());
    press("SoundOFFButton"); // the sound switch leaves the music's as it is
    EXPECT_FALSE(shown());
    press("MusicOFFButton");
    EXPECT_TRUE(shown());

    panel.set_active(true); // switching off while it plays stops it
    frames(1);
    ASSERT_TRUE(stinger.playing);
    press("MusicONButton");
    EXPECT_FALSE(stinger.playing);
}

// The value is stored before the load and the panel is still hidden then, so the switch has to
// reach a stinger that has not yet been active.
TEST_F(Sounds, AStoredMusicOffSilencesTheStingersFromTheStart) {
    world().prefs().set("music", 1);
    load_at(world(), 1);
    frames(1);
    world().find_any("Panel")->set_active(true);
    frames(1);
    EXPECT_FALSE(world().find_any("Stinger")->get_component<AudioSource>()->playing);
}

TEST_F(Sounds, TheSwitchesHoldAfterARestart) {
    // Declared before the worlds that point to it, so it outlives them and carries the values from
    // one to the next.
    MemoryPrefs store;
    WorldConfig on_store;
    on_store.prefs = &store;
    {
        // The block's end destroys this world, which stands for quitting the game; only the store
        // remains.
        auto first = make_world(on_store);
        load_at(*first, 1);
        first->step(1.0 / 60);
        // Both calls switch off, leaving 1 under each key.
        first->find("Sounds")->get_component<SoundManager>()->MusicON();
        first->find("Sounds")->get_component<SoundManager>()->SoundON();
    }
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        auto again = make_world(on_store);
        // The first world left the master at 0, the very value expected below, so without this
        // reset the check would pass even if the load set nothing.
        AudioListener::volume = 0.5f;
        load_at(*again, index);
        again->step(1.0 / 60);
        EXPECT_EQ(heard(*again), (Heard{false, true, false, true, 0, false}));
    }
}

} // namespace
