/*
 * Drives GuiManager, the controller of the numbered screens, through the real menu and gameplay
 * scenes and checks which screens show, how fast game time runs, what is stored and which scene is
 * loaded. The tests set preferences, call a button handler on the controller, and then compare the
 * shown screen numbers. Scene changes take effect on a later frame, so a check right after a
 * handler sees the old scene, and one after frames() sees the new scene with a new controller.
 * Many tables include values a damaged store could hold, which must neither unlock, pay nor load
 * anything.
 */
#include <climits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/GuiManager.h"
#include "flow_fixture.h"
#include "kits/fps/PlayerCharacter.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

class Screens : public FlowTest {
protected:
    // Reads the buttons in list order, so position i in the result is level i + 1. Each listed
    // object must carry a Button, since the component is used without a check.
    std::vector<bool> level_buttons_usable(const std::vector<Ref<SceneObject>>& buttons) {
        std::vector<bool> out;
        for (const auto& b : buttons) out.push_back(b->get_component<Button>()->usable);
        return out;
    }
    // The frame after loading lets the scene's start code run, so that the opening screen and the
    // time scale are settled before a test looks at them.
    void menu() {
        load_scene("MainMenu");
        frames(1);
    }
    void play(const char* scene = "Scene1") {
        load_scene(scene);
        frames(1);
    }
};

TEST_F(Screens, TheMenuStartsOnTheMainMenuAtFullSpeed) {
    // Game time is stopped beforehand, as a paused fight would leave it, so the 1 checked below
    // has to come from the menu's own start.
    world().set_time_scale(0);
    menu();
    EXPECT_EQ(world().time_scale(), 1.0f);
    EXPECT_EQ(GuiManager::instance.get(), world().find("Canvas")->get_component<GuiManager>());
    EXPECT_THAT(shown_screens(), ElementsAre(0));
    EXPECT_EQ(gui().uipanel.size(), 16u); // the settings pages are 14 and 15
    EXPECT_EQ(gui().GunPriceText->text, "0");
    EXPECT_FALSE(active("GunsManager"));
}

TEST_F(Screens, AGameplaySceneStartsOnTheHudWithTheMinimap) {
    play();
    EXPECT_THAT(shown_screens(), ElementsAre(2));
    EXPECT_TRUE(active("Canvas/Hud/Minimap"));
    EXPECT_EQ(world().time_scale(), 1.0f);
}

TEST_F(Screens, SetuipanelShowsExactlyTheScreenWithThatNumber) {
    menu();
    // The shown list must hold exactly one entry each time, so the previous screen has to be
    // hidden as the next one is shown.
    for (int index : {11, 13, 15, 0}) {
        gui().setuipanel(index);
        EXPECT_EQ(gui().currentpanel, index);
        EXPECT_THAT(shown_screens(), ElementsAre(index));
    }
    // With sixteen screens the last number is 15, so 16 is the first beyond the end. A number
    // without a screen is still kept in currentpanel, while all screens are hidden.
    for (int index : {16, -1, INT_MIN}) {
        gui().setuipanel(index);
        EXPECT_EQ(gui().currentpanel, index);
        EXPECT_THAT(shown_screens(), IsEmpty()) << index;
    }
}

TEST_F(Screens, LevelButtonsOpenUpToTheLevelsCompletedInTheChosenEnvironment) {
    menu();
    struct Case {
        int env, level1, level2;
        int open1, open2; // usable buttons expected in each list; -1: left as they were
    } cases[] = {
        {0, 0, 0, 1, -1},
        {0, 9, 0, 10, -1},
        {0, 10, 0, 10, -1},
        {0, 4, 0, 5, -1},
        {1, 0, 3, -1, 4},
        {1, 0, 10, -1, 10},
        // A damaged store: no environment at all makes no button usable; a counter out of
        // range is the nearest one, so level 1 is always open.
        {7, 0, 0, -1, -1},
        {-1, 3, 3, -1, -1},
        {0, -3, 0, 1, -1},
        {0, INT_MIN, 0, 1, -1},
        {1, 0, 50, -1, 10},
    };
    for (const Case& c : cases) {
        // CheckLevelButtons leaves the other environment's list alone, so both lists are cleared
        // first; otherwise buttons opened by an earlier case would be counted in this one.
        for (auto* list : {&gui().Level1Button, &gui().Level2Button})
            for (auto& b : *list) b->get_component<Button>()->usable = false;
        prefs().set("CurrentEnvIndex", c.env);
        prefs().set("level1", c.level1);
        prefs().set("level2", c.level2);
        gui().CheckLevelButtons();
        // Builds ten flags with the first `open` of them set. A -1 in the table is passed as 0,
        // because a list left as it was still has the cleared state from above.
        auto want = [](int open) {
            std::vector<bool> v(10, false);
            for (int i = 0; i < open; ++i) v[static_cast<size_t>(i)] = true;
            return v;
        };
        EXPECT_EQ(level_buttons_usable(gui().Level1Button), want(c.open1 < 0 ? 0 : c.open1))
            << "env " << c.env;
        EXPECT_EQ(level_buttons_usable(gui().Level2Button), want(c.open2 < 0 ? 0 : c.open2))
            << "env " << c.env;
    }
}

TEST_F(Screens, EnvironmentSelectionStepsWithinTheTwoEnvironments) {
    menu();
    // A step below the first environment stays on 0, and the second of the two steps up below
    // stays on 1, so the ends do not wrap round.
    gui().EnvironemtSelect(-1);
    EXPECT_EQ(gui().CurrentEnv, 0);
    EXPECT_TRUE(world().find_any("Environment0")->active_self());
    gui().EnvironemtSelect(1);
    gui().EnvironemtSelect(1);
    EXPECT_EQ(gui().CurrentEnv, 1);
    EXPECT_EQ(prefs().get("CurrentEnvIndex"), 1);
    EXPECT_FALSE(world().find_any("Environment0")->active_self());
    EXPECT_TRUE(world().find_any("Environment1")->active_self());
    gui().EnvironemtSelect(INT_MIN); // no overflow on the way to the clamp
    EXPECT_EQ(gui().CurrentEnv, 0);
}

TEST_F(Screens, PlayOpensTheShopWithNoAdvertisingControllerAnywhere) {
    // Builds fourteen bare objects with the ids s0 to s13 and a matching list of those ids. The
    // comma goes before each item but the first, which keeps the JSON valid. The scene holds
    // nothing besides them and the canvas, so Play must reach screen 9 on its own.
    std::string panels;
    for (int i = 0; i < 14; ++i)
        panels += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) +
                  R"(", "id": "s)" + std::to_string(i) + "\"}";
    std::string ids;
    for (int i = 0; i < 14; ++i)
        ids += std::string(i ? "," : "") + "\"s" + std::to_string(i) + "\"";
    load_as(R"({"objects": [)" + panels +
                R"(, {"name": "Canvas", "components": [{"type": "GuiManager", "uipanel": [)" + ids +
                "]}]}]}",
            1);
    frames(1);
    gui().Play();
    EXPECT_THAT(shown_screens(), ElementsAre(9));
}

TEST_F(Screens, TheLevelScreenFollowsTheStoredEnvironment) {
    menu();
    prefs().set("CurrentEnvIndex", 1);
    gui().GotoLevelPanel();
    EXPECT_THAT(shown_screens(), ElementsAre(4));
    prefs().set("CurrentEnvIndex", 0);
    gui().GotoLevelPanel();
    EXPECT_THAT(shown_screens(), ElementsAre(3));
    prefs().set("CurrentEnvIndex", 2); // a damaged store: no level screen at all
    gui().GotoLevelPanel();
    // Screen 3 is the one left from the call before: an environment without a level screen changes
    // nothing, rather than hiding everything.
    EXPECT_THAT(shown_screens(), ElementsAre(3));
}

TEST_F(Screens, StartingALevelStoresItLogsItAndLoadsTheSceneBehindTheLoadingScreen) {
    struct Case {
        int env;
        const char* scene;
        int index;
    } cases[] = {{0, "Scene1", 2}, {1, "Scene2", 3}};
    for (const Case& c : cases) {
        menu();
        prefs().set("CurrentEnvIndex", c.env);
        // Empties the log of what loading the menu wrote, so the comparison after startLevel sees
        // that call's output alone.
        take_log();
        gui().startLevel(3);
        EXPECT_EQ(prefs().get("ActiveLevel"), 3);
        EXPECT_THAT(take_log(), ElementsAre("3"));
        // The loading screen is up while the world still reports MainMenu; the scene itself is
        // swapped during the next frame. After it, gui() means the new scene's controller, which
        // starts on the HUD, screen 2.
        EXPECT_THAT(shown_screens(), ElementsAre(5));
        EXPECT_EQ(world().scene_name(), "MainMenu");
        frames(1);
        EXPECT_EQ(world().scene_name(), c.scene);
        EXPECT_EQ(world().scene_index(), c.index);
        EXPECT_THAT(shown_screens(), ElementsAre(2));
    }
}

TEST_F(Screens, AnEnvironmentOutsideTheTwoLoadsNoScene) {
    menu();
    prefs().set("CurrentEnvIndex", 5);
    take_log();
    gui().startLevel(4);
    // The chosen level is stored even though no scene follows, and the unusable environment is
    // left in the store as it was, not corrected.
    EXPECT_EQ(prefs().get("ActiveLevel"), 4);
    EXPECT_EQ(prefs().get("CurrentEnvIndex"), 5);
    EXPECT_THAT(shown_screens(), Not(Contains(5))); // no loading screen
    // A load would take effect within a frame, as in the test above; three frames leave room for
    // one that should not come.
    frames(3);
    EXPECT_EQ(world().scene_name(), "MainMenu");
    EXPECT_THAT(take_log(), ElementsAre("stored CurrentEnvIndex 5 names no battlefield; no level "
                                        "can be chosen or unlocked",
                                        "4"));
}

TEST_F(Screens, PauseStopsGameTimeAndResumeRunsItAgain) {
    play();
    gui().Pause();
    EXPECT_THAT(shown_screens(), ElementsAre(6));
    EXPECT_EQ(world().time_scale(), 0.0f);
    gui().Resume();
    EXPECT_THAT(shown_screens(), ElementsAre(2));
    EXPECT_EQ(world().time_scale(), 1.0f);
}

// A phone's interruption reaches the game through the world; only a fight on the HUD
// pauses, onto the pause screen with game time stopped; every other screen stays as it was.
TEST_F(Screens, AnInterruptionPausesOnlyAFightOnTheHud) {
    play();
    world().interrupt();
    EXPECT_THAT(shown_screens(), ElementsAre(6));
    EXPECT_EQ(world().time_scale(), 0.0f);
    gui().Resume();
    EXPECT_THAT(shown_screens(), ElementsAre(2));
    EXPECT_EQ(world().time_scale(), 1.0f);
    struct Case {
        const char* name;
        void (*to)(GuiManager&);
        int screen;
        float scale;
    };
    // Completing and failing stop game time themselves, hence scale 0, while setuipanel merely
    // switches screens and leaves it at 1. The interruption must change neither the screen nor the
    // scale. The lambdas capture nothing, so they fit the plain function pointer in Case.
    for (Case c : {Case{"complete", [](GuiManager& g) { g.Onlevelcomplete(); }, 7, 0.0f},
                   Case{"failed", [](GuiManager& g) { g.Onlevelfail(); }, 8, 0.0f},
                   Case{"weak gun", [](GuiManager& g) { g.setuipanel(13); }, 13, 1.0f},
                   Case{"loading", [](GuiManager& g) { g.setuipanel(5); }, 5, 1.0f}}) {
        // Loads the scene afresh for each case, because the one before may have stopped game time
        // or left another screen up.
        play();
        c.to(gui());
        world().interrupt();
        EXPECT_THAT(shown_screens(), ElementsAre(c.screen)) << c.name;
        EXPECT_EQ(world().time_scale(), c.scale) << c.name;
    }
    menu();
    world().interrupt();
    EXPECT_THAT(shown_screens(), ElementsAre(0));
    EXPECT_EQ(world().time_scale(), 1.0f);
}

TEST_F(Screens, AFirstCompletionUnlocksTheNextLevelAndPaysOnce) {
    // The reward depends on environment and level: level 6 of environment 0 pays 400, and level 4
    // of environment 1 pays 450, taking 10 to 460. The count moves only when the finished level is
    // beyond it, so replaying level 3 with 6 done changes nothing. With INT_MAX - 100 coins the
    // sum would overflow, so it stops at INT_MAX.
    struct Case {
        int env, done, level, coins;
        int want_done, want_coins;
    } cases[] = {
        {0, 5, 6, 0, 6, 400},  {0, 6, 3, 400, 6, 400}, // a replay pays nothing
        {1, 3, 4, 10, 4, 460}, {0, 0, 1, INT_MAX - 100, 1, INT_MAX},
        // A damaged store's environment unlocks nothing and pays nothing.
        {2, 0, 1, 0, 0, 0},
        {-1, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        play();
        // For the damaged environments this merely picks a counter to watch: 2 watches level2 and
        // -1 watches level1, and both must keep their 0.
        std::string_view key = c.env >= 1 ? "level2" : "level1";
        prefs().set("CurrentEnvIndex", c.env);
        prefs().set(key, c.done);
        prefs().set("ActiveLevel", c.level);
        prefs().set("TotalCurrency", c.coins);
        gui().Onlevelcomplete();
        EXPECT_THAT(shown_screens(), ElementsAre(7));
        EXPECT_EQ(world().time_scale(), 0.0f);
        EXPECT_EQ(prefs().get(key), c.want_done) << "env " << c.env << " level " << c.level;
        EXPECT_EQ(prefs().get("TotalCurrency"), c.want_coins)
            << "env " << c.env << " level " << c.level;
    }
}

TEST_F(Screens, NextAfterTheLastLevelReturnsToTheMenu) {
    play();
    prefs().set("ActiveLevel", 10);
    gui().Onnext();
    // The level number is raised past the ten levels and stored before the menu is loaded, so 11
    // remains in the store afterwards.
    EXPECT_EQ(prefs().get("ActiveLevel"), 11);
    frames(1);
    EXPECT_EQ(world().scene_name(), "MainMenu");
}

TEST_F(Screens, NextLoadsTheSameEnvironmentWithTheNextLevel) {
    play("Scene2");
    prefs().set("CurrentEnvIndex", 1);
    prefs().set("ActiveLevel", 4);
    // Drops the log of the first load, so the single "5" below can only have been written after
    // Onnext.
    take_log();
    gui().Onnext();
    EXPECT_EQ(prefs().get("ActiveLevel"), 5);
    frames(2);
    EXPECT_EQ(world().scene_name(), "Scene2");
    EXPECT_THAT(take_log(), ElementsAre("5")); // what the new level manager read
}

TEST_F(Screens, NextWithADamagedEnvironmentCountsTheLevelAndLoadsNothing) {
    play("Scene2");
    prefs().set("CurrentEnvIndex", 3);
    prefs().set("ActiveLevel", 4);
    gui().Onnext();
    // The level is counted and stored before the environment is found to have no scene, so it
    // rises to 5 although nothing loads.
    EXPECT_EQ(prefs().get("ActiveLevel"), 5);
    frames(2);
    EXPECT_EQ(world().scene_name(), "Scene2");
    EXPECT_THAT(shown_screens(), ElementsAre(2)); // no loading screen that would never go
}

TEST_F(Screens, RestartFromThePauseScreenReloadsAndRunsAtFullSpeed) {
    play();
    // A Ref reads as empty once its object is gone, which makes it the witness that the scene was
    // really reloaded and not just reset.
    Ref<GuiManager> before = &gui();
    gui().Pause();
    // Frames go on while game time stands at 0, so Restart is called from a pause that has lasted
    // a while, and the reload must not inherit the stopped time.
    frames(10);
    gui().Restart();
    frames(1);
    EXPECT_EQ(world().scene_name(), "Scene1");
    EXPECT_FALSE(before); // the reloaded scene has a controller of its own
    EXPECT_TRUE(GuiManager::instance);
    EXPECT_EQ(world().time_scale(), 1.0f);
    EXPECT_THAT(shown_screens(), ElementsAre(2));
}

TEST_F(Screens, ASceneThatCannotBeLoadedIsLoggedAndTheSceneRunsOn) {
    menu();
    gui().setuipanel(9);
    take_log();
    // Starts the loading sequence directly by its name with a scene that does not exist; the
    // handlers used elsewhere here pick Scene1, Scene2 or MainMenu.
    gui().start_sequence_by_name("LevelLoad", "Nowhere");
    frames(2);
    EXPECT_EQ(world().scene_name(), "MainMenu");
    EXPECT_THAT(shown_screens(), ElementsAre(9)); // no loading screen that would never go
    EXPECT_THAT(errors(take_log()), ElementsAre(::testing::HasSubstr("Nowhere")));
}

TEST_F(Screens, TheHealthBarShowsTheHitPointsAsAFractionOfAHundred) {
    play();
    auto* player = world().find("FPS Player")->get_component<PlayerCharacter>();
    // PlayerHealth keeps the raw value, while the bar's fill is health / 100 held between 0 and 1:
    // 57 gives 0.57, 120 gives 1 and -5 gives 0.
    for (auto [health, fill] : {std::pair{57.0f, 0.57f}, {120.0f, 1.0f}, {-5.0f, 0.0f}}) {
        player->hitPoints = health;
        frames(1);
        EXPECT_EQ(gui().PlayerHealth, health);
        EXPECT_FLOAT_EQ(gui().Phealth->fill, fill);
    }
}

TEST_F(Screens, StoreLinksComeFromTheSceneWithTheQueryEncoded) {
    menu();
    gui().More();
    gui().Rateus();
    EXPECT_THAT(world().app().opened_urls(),
                ElementsAre("https://store.example.com/store/apps/developer?id=Outpost%20Games",
                            "https://store.example.com/store/apps/details?id=com.outpost.game"));
    // The list of opened addresses belongs to the application and outlives the scene, so the count
    // must stay at the two from the menu. Without store settings, More opens nothing and logs one
    // error.
    play(); // no store settings in a gameplay scene
    take_log();
    gui().More();
    EXPECT_EQ(world().app().opened_urls().size(), 2u);
    EXPECT_EQ(errors(take_log()).size(), 1u);
}

TEST_F(Screens, QuitSettingsAndYesQuit) {
    menu();
    // Quit only asks, by showing screen 10. The request to end the application is made by YesQuit,
    // which is why it is still false after the two screen changes.
    gui().Quit();
    EXPECT_THAT(shown_screens(), ElementsAre(10));
    gui().Setting();
    EXPECT_THAT(shown_screens(), ElementsAre(12));
    EXPECT_FALSE(world().app().quit_requested());
    gui().YesQuit();
    EXPECT_TRUE(world().app().quit_requested());
}

} // namespace
