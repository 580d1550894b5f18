// The shipped data's packages (data/packages.json) against what the game reads: with only the
// first package in, the splash, the menu and the shop read nothing that has not come, and a
// level waits behind the loading screen until its battlefield's packages are in, then plays
// without reading a file of the other battlefield. Models are posed and sounds mixed as the
// window would, so that their files are read too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/GuiManager.h"
#include "flow_fixture.h"
#include "kits/fps/PlayerCharacter.h"
#include "platform/engine/packages.h"
#include "platform/frontend/mixer.h"
#include "platform/frontend/sound_bank.h"
#include "platform/model/model_scene.h"
#include "platform/prefs/prefs_store.h"
#include "presentation/VideoSplashHandler.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ShippedPackages : public FlowTest {
protected:
    ShippedPackages() {
        std::string list, err;
        EXPECT_TRUE(world().assets().read_file("packages.json", list, err)) << err;
        EXPECT_TRUE(expect_later_packages(world().assets(), list, nullptr, err)) << err;
        bank.wait_for(&world().assets(), "audio");
    }
    // Frames as the window plays them: each poses the models and mixes the sound.
    void play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            frames(1);
            models.build(world(), world().time().delta, glm::vec3(0), list);
            Mixer::load(world(), bank);
            mixer.sync(world(), bank);
            for (std::string& e : models.take_errors()) problems.push_back(e);
            for (std::string& e : bank.take_errors()) problems.push_back(e);
        }
    }
    model::ModelScene models;
    model::DrawList list;
    SoundBank bank{world().assets().path("audio")};
    Mixer mixer{48000};
    std::vector<std::string> problems;
};

TEST_F(ShippedPackages, TheMenuNeedsOnlyTheFirstAndALevelWaitsForItsBattlefield) {
    for (const char* field : {"Scene1", "Scene2"}) {
        SCOPED_TRACE(field);
        VideoSplashHandler::isShown = false; // the intro plays once a run
        ASSERT_EQ(world().load_scene(0), "");
        play(7); // the splash hands over to the menu
        ASSERT_EQ(world().scene_name(), "MainMenu");
        gui().Play();
        play(1);
        gui().EquipGun();
        prefs().set("CurrentEnvIndex", field == std::string("Scene1") ? 0 : 1);
        gui().GotoLevelPanel();
        play(1);
        EXPECT_EQ(world().assets().awaited_reads(), 0u);
        EXPECT_THAT(problems, IsEmpty());
        gui().startLevel(1);
        play(2);
        EXPECT_EQ(world().scene_name(), "MainMenu");
        EXPECT_THAT(shown_screens(), ElementsAre(5)); // behind the loading screen
        world().assets().package_arrived("fight");
        play(1);
        EXPECT_EQ(world().scene_name(), "MainMenu");
        world().assets().package_arrived(field);
        play(0.05);
        ASSERT_EQ(world().scene_name(), field);
        if (auto* p = world().find_component<PlayerCharacter>()) p->invulnerable = true;
        play(20);
        EXPECT_EQ(world().assets().awaited_reads(), 0u);
        EXPECT_THAT(problems, IsEmpty());
        EXPECT_THAT(errors(take_log()), IsEmpty());
        EXPECT_NE(world().assets().awaited(field == std::string("Scene1") ? "scenes/Scene2.json"
                                                                          : "scenes/Scene1.json"),
                  nullptr);
        // the next battlefield is tried from a fresh start: only the first package in
        std::string list, err;
        ASSERT_TRUE(world().assets().read_file("packages.json", list, err));
        ASSERT_TRUE(expect_later_packages(world().assets(), list, nullptr, err));
    }
}

} // namespace
