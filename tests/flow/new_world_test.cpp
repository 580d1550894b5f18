// What one world leaves in the game's statics, the next world made does not see: each starts
// as a fresh run of the game. Scene loads within a world keep them, as the game needs.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "feedback/EnemyController.h"
#include "feedback/canvasactive.h"
#include "flow/GuiManager.h"
#include "flow/LevelManager.h"
#include "flow_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/prefs_store.h"
#include "platform/world_setup.h"
#include "presentation/SoundManager.h"
#include "presentation/VideoSplashHandler.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class NewWorld : public FlowTest {};

// The published instances, by name, as they read now.
std::vector<std::pair<const char*, bool>> instances() {
    return {{"GuiManager", static_cast<bool>(GuiManager::instance)},
            {"LevelManager", static_cast<bool>(LevelManager::instance)},
            {"AdsManager", static_cast<bool>(AdsManager::Instance)},
            {"SoundManager", static_cast<bool>(SoundManager::instance)},
            {"canvasactive", static_cast<bool>(canvasactive::instance)},
            {"EnemyController", static_cast<bool>(EnemyController::instance)}};
}

TEST_F(NewWorld, StartsFromTheStaticsFirstValuesWhateverTheLastWorldLeft) {
    prefs().set("RemoveAds", 1);
    load_scene("Scene1");
    frames(2);
    world().create_object("Bar")->add_component<EnemyController>();
    for (auto [name, set] : instances()) EXPECT_TRUE(set) << name;
    EXPECT_TRUE(AdsManager::isAdsRemoved); // the game's own doing, as the two below are
    EXPECT_TRUE(AdsManager::isNetConnected);
    EXPECT_EQ(AudioListener::volume, 1.0f);
    GuiManager::FGunDamage = 64;
    GuiManager::FGunForce = 910;
    GuiManager::FGunRange = 1234.5f;
    VideoSplashHandler::isShown = true;
    AdsManager* ads = AdsManager::Instance.get();

    load_scene("MainMenu"); // the same world: what the game keeps holds through the load
    frames(1);
    EXPECT_EQ(GuiManager::FGunDamage, 64);
    EXPECT_EQ(GuiManager::FGunForce, 910);
    EXPECT_EQ(GuiManager::FGunRange, 1234.5f);
    EXPECT_TRUE(VideoSplashHandler::isShown);
    EXPECT_EQ(AdsManager::Instance.get(), ads);
    AudioListener::volume = 0.25f;

    // The first world's controllers still exist: the new world cleared the handles.
    auto next = make_world();
    for (auto [name, set] : instances()) EXPECT_FALSE(set) << name;
    EXPECT_EQ(GuiManager::FGunDamage, 0);
    EXPECT_EQ(GuiManager::FGunForce, 0);
    EXPECT_EQ(GuiManager::FGunRange, 0.0f);
    EXPECT_FALSE(VideoSplashHandler::isShown);
    EXPECT_FALSE(AdsManager::isAdsRemoved);
    EXPECT_FALSE(AdsManager::isNetConnected);
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_NE(world().find_component<GuiManager>(), nullptr);
}

} // namespace
