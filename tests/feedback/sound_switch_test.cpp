// The sound and music switches as the shipped menu and gameplay scenes wire them: the
// indicators, the settings screen's buttons and its way back, the click on every button,
// and the stored switches across a restart.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "feedback_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/open_sqlite_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/world_setup.h"
#include "presentation/SoundManager.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// The order matters: button_of further down is matched to these scenes by index.
const char* const kScenes[] = {"MainMenu", "Scene1", "Scene2"};

// What the player sees on the settings screen and hears.
struct Heard {
    // The first four are the switch buttons' own active flags. A button shows the present state,
    // so SoundOn is visible while sound is on, and pressing it turns sound off.
    bool sound_on, sound_off, music_on, music_off;
    float master;
    bool music_playing;
    // The master volume is compared exactly, which works because the expected values are a plain 0
    // or 1.
    friend bool operator==(const Heard&, const Heard&) = default;
};

// Lets a failed comparison name each field instead of dumping bytes.
std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << "SoundOn " << h.sound_on << " SoundOff " << h.sound_off << " MusicOn "
              << h.music_on << " MusicOff " << h.music_off << " master " << h.master << " music "
              << h.music_playing;
}

// The scene's SoundManager, on the Canvas beside GuiManager.
SoundManager& sounds(World& w) {
    return *w.find("Canvas")->get_component<SoundManager>();
}

Heard heard(World& w) {
    // Reads the button's own flag, not its state in the hierarchy, so the result holds while the
    // settings screen itself is closed.
    auto shown = [&](const char* name) {
        return w.find_any(std::string("Canvas/Settings/") + name)->active_self();
    };
    return {shown("SoundOn"),  shown("SoundOff"),     shown("MusicOn"),
            shown("MusicOff"), AudioListener::volume, sounds(w).Gamemusic->playing};
}

// A failed assertion returns from this helper only; the calling test runs on, with the failure
// recorded.
void press(World& w, const std::string& path) {
    SceneObject* o = w.find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->get_component<Button>()->click()) << path;
}

// load_scene returns an error text, empty on success. One frame is stepped before anything is
// read, so that the scene's components have had a turn.
void load_shipped(World& w, const char* scene) {
    ASSERT_EQ(w.load_scene(scene), "");
    w.step(1.0 / 60);
}

const Heard kAllOn{true, false, true, false, 1, true};
const Heard kAllOff{false, true, false, true, 0, false};

class ShippedSwitches : public FeedbackTest {
protected:
    // The volume is static and outlives a world, so a value left by an earlier test could pass for
    // this scene's work. Starting from 0.5, both the 1 of kAllOn and the 0 of kAllOff have to be
    // written by the scene.
    ShippedSwitches() { AudioListener::volume = 0.5f; } // neither switch writes it
    // Looked up on every call, because a test may load several scenes and each has its own
    // manager.
    AudioSource& click() { return *sounds(world()).buttonsound; }
    AudioSource& music() { return *sounds(world()).Gamemusic; }
    int panel() { return GuiManager::instance->currentpanel; }
};

TEST_F(ShippedSwitches, AFreshStoreHasSoundAndMusicOnAndEveryButtonClicks) {
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        load_shipped(world(), scene);
        EXPECT_EQ(heard(world()), kAllOn);
        EXPECT_EQ(music().volume, 0.25f); // every scene after the splash
        std::vector<Button*> buttons;
        world().find_components(buttons, true);
        ASSERT_TRUE(sounds(world()).buttonsound && sounds(world()).Gamemusic);
        for (Button* b : buttons) {
            SCOPED_TRACE(b->object().path());
            if (!b->control.empty()) continue; // an on-screen control held down plays no click
            // Stops here on an empty list, since back() below needs at least one action.
            ASSERT_GE(b->actions.size(), 1u);
            EXPECT_EQ(b->actions.back().target.get(), &sounds(world()).object());
            // The click has to be the last entry, behind whatever the button itself does.
            EXPECT_EQ(b->actions.back().op, "BSound");
        }
        // A missing key counts as on, and loading a scene must not write a default in its place.
        EXPECT_FALSE(world().prefs().has("sound"));
        EXPECT_FALSE(world().prefs().has("music"));
    }
}

TEST_F(ShippedSwitches, TheMenusSettingsScreenSwitchesBothAndLeadsBack) {
    load_shipped(world(), "MainMenu");
    press(world(), "Canvas/MainMenu/Settings");
    EXPECT_EQ(panel(), 12);
    EXPECT_TRUE(click().playing);

    press(world(), "Canvas/Settings/SoundOn");
    // The stored value is reversed: 1 means off and 0 means on.
    EXPECT_EQ(world().prefs().get("sound"), 1);
    // Sound off brings the master volume to 0 but leaves the music source playing, so the two
    // switches stay independent.
    EXPECT_EQ(heard(world()), (Heard{false, true, true, false, 0, true}));
    EXPECT_FALSE(click().playing); // the click of a switch that silenced everything
    press(world(), "Canvas/Settings/MusicOn");
    EXPECT_EQ(world().prefs().get("music"), 1);
    EXPECT_EQ(heard(world()), kAllOff);

    press(world(), "Canvas/Settings/SoundOff");
    press(world(), "Canvas/Settings/MusicOff");
    EXPECT_EQ(world().prefs().get("sound"), 0);
    EXPECT_EQ(world().prefs().get("music"), 0);
    EXPECT_EQ(heard(world()), kAllOn);
    // Music switched back on starts from its beginning, not from where it stopped.
    EXPECT_EQ(music().time, 0.0f);
    EXPECT_TRUE(click().playing);

    press(world(), "Canvas/Settings/Back");
    EXPECT_EQ(panel(), 0);
}

TEST_F(ShippedSwitches, InPlayTheSettingsOpenFromThePauseScreenAndLeadBackToIt) {
    for (const char* scene : {"Scene1", "Scene2"}) {
        SCOPED_TRACE(scene);
        load_shipped(world(), scene);
        press(world(), "Canvas/Hud/PauseButton");
        press(world(), "Canvas/Pause/Settings");
        EXPECT_EQ(panel(), 12);
        press(world(), "Canvas/Settings/MusicOn");
        EXPECT_FALSE(music().playing);
        EXPECT_EQ(world().prefs().get("music"), 1);
        press(world(), "Canvas/Settings/Back");
        // The same Back button led to panel 0 in the menu; here it has to return to the pause
        // panel it was opened from.
        EXPECT_EQ(panel(), 6);
        EXPECT_EQ(world().time_scale(), 0); // still paused
        // The store outlives the scene, so without this Scene2 would load with its music already
        // off.
        world().prefs().set("music", 0);
    }
}

TEST_F(ShippedSwitches, ASoundValueOfTwoIsOffAndTheClickNeitherPlaysNorStops) {
    // The switches themselves store only 0 and 1. A 2 must look and sound like off, yet a button
    // press must leave the click source as it was.
    world().prefs().set("sound", 2);
    const char* button_of[] = {"Canvas/MainMenu/Settings", "Canvas/Hud/PauseButton",
                               "Canvas/Hud/PauseButton"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kScenes[i]);
        load_shipped(world(), kScenes[i]);
        EXPECT_EQ(heard(world()), (Heard{false, true, true, false, 0, true}));
        press(world(), button_of[i]);
        EXPECT_FALSE(click().playing);
        // Started by hand, so that the next press can show that it does not stop a click already
        // playing.
        click().play();
        world().step(1.0 / 60);
        if (i == 0)
            press(world(), "Canvas/Settings/Back");
        else
            press(world(), "Canvas/Pause/Resume");
        EXPECT_TRUE(click().playing);
    }
}

TEST_F(ShippedSwitches, SwitchesSetInTheMenuHoldInEverySceneAfterARestart) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("outpost-switches-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left. The folder is not made here,
    // so opening the store has to create it.
    fs::remove_all(dir);
    std::string file = (dir / "prefs.sqlite").string();
    {
        // The world holds a bare pointer to the store. Declared after it, the world is destroyed
        // first, and the end of the block closes the file before it is opened again.
        PrefsOpenResult opened = open_sqlite_prefs(file);
        ASSERT_NE(opened.store, nullptr) << opened.error;
        WorldConfig on_file;
        on_file.prefs = opened.store.get();
        auto first = make_world(on_file);
        load_shipped(*first, "MainMenu");
        press(*first, "Canvas/MainMenu/Settings");
        press(*first, "Canvas/Settings/SoundOn");
        press(*first, "Canvas/Settings/MusicOn");
    }
    PrefsOpenResult reopened = open_sqlite_prefs(file);
    ASSERT_NE(reopened.store, nullptr) << reopened.error;
    WorldConfig on_file;
    on_file.prefs = reopened.store.get();
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        auto again = make_world(on_file);
        // Set back for each scene, or the 0 left by the previous world would hide a scene that
        // never applies the stored switch.
        AudioListener::volume = 0.5f;
        load_shipped(*again, scene);
        EXPECT_EQ(heard(*again), kAllOff);
    }
    // The store is closed before its folder is deleted; the worlds that used it ended with their
    // loop passes.
    reopened.store.reset();
    fs::remove_all(dir);
}

} // namespace
