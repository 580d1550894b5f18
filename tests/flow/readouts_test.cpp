// What the screens show of the game's own state beside what the game's controllers write:
// the level buttons' locks and won marks, the shop's figures, and the HUD's clock, wave, hit
// points and reload prompt.
#include <gtest/gtest.h>

#include "flow/GuiManager.h"
#include "flow/LevelManager.h"
#include "flow/Wavespawner.h"
#include "flow_fixture.h"
#include "kits/fps/Firearm.h"
#include "kits/fps/PlayerCharacter.h"
#include "kits/fps/WeaponInventory.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/text.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class Readouts : public FlowTest {
protected:
    std::string text(const std::string& path) {
        SceneObject* o = world().find_any(path);
        const Text* t = o ? o->get_component<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
};

TEST_F(Readouts, LevelButtonsShowLocksOnClosedLevelsAndMarksOnWonOnes) {
    prefs().set("level1", 3); // levels 1 to 3 won, 1 to 4 open
    load_scene("MainMenu");
    gui().GotoLevelPanel();
    frames(2);
    for (int n = 1; n <= 10; ++n) {
        std::string b = "Canvas/LevelsEnvironment0/Level" + std::to_string(n);
        EXPECT_EQ(active(b + "/Won"), n <= 3) << n;
        EXPECT_EQ(active(b + "/Lock"), n > 4) << n;
    }
    // the other battlefield keeps its own progress: nothing won, only level 1 open
    prefs().set("CurrentEnvIndex", 1);
    gui().GotoLevelPanel();
    frames(2);
    EXPECT_FALSE(active("Canvas/LevelsEnvironment1/Level1/Won"));
    EXPECT_FALSE(active("Canvas/LevelsEnvironment1/Level1/Lock"));
    EXPECT_TRUE(active("Canvas/LevelsEnvironment1/Level2/Lock"));
}

TEST_F(Readouts, TheShopShowsEachStatWithWhatItsNextUpgradeAdds) {
    load_scene("MainMenu");
    frames(1);
    gui().Play();
    frames(2);
    std::vector<std::vector<int>> table = shipped_gun_table();
    EXPECT_EQ(text("Canvas/Shop/DamageBar/Value"), std::to_string(table[0][0]));
    EXPECT_EQ(text("Canvas/Shop/DamageBar/Gain"), "+" + std::to_string(table[0][1] - table[0][0]));
    EXPECT_EQ(text("Canvas/Shop/ForceBar/Value"), std::to_string(table[11][0]));
    EXPECT_EQ(text("Canvas/Shop/RangeBar/Value"), std::to_string(table[22][0]));
    EXPECT_EQ(text("Canvas/Shop/FireRateBar/Value"), "Lv 0");
    EXPECT_EQ(text("Canvas/Shop/State"), "Owned");
    // two upgrades bought of gun 0's damage: its third entry, and the gain to the fourth
    prefs().set("UpgradeDamageValue0", 2);
    frames(1);
    EXPECT_EQ(text("Canvas/Shop/DamageBar/Value"), std::to_string(table[0][2]));
    EXPECT_EQ(text("Canvas/Shop/DamageBar/Gain"), "+" + std::to_string(table[0][3] - table[0][2]));
    // at the end of its list there is nothing more to gain
    prefs().set("UpgradeDamageValue0", static_cast<int>(table[0].size()) - 1);
    frames(1);
    EXPECT_EQ(text("Canvas/Shop/DamageBar/Gain"), "Max");
    // a gun not bought says so; its name and kind come with it
    gui().GunSelect(1);
    frames(1);
    EXPECT_EQ(text("Canvas/Shop/State"), "Not owned yet");
    EXPECT_TRUE(active("Canvas/Shop/Descriptions/Gun1Description"));
    EXPECT_EQ(text("Canvas/Shop/Descriptions/Gun1Description"), "Wasp");
    EXPECT_EQ(text("Canvas/Shop/Descriptions/Gun1Description/Kind"), "Compact sub-machine gun");
}

TEST_F(Readouts, TheHudReadsTheClockTheWaveAndTheMagazineFromTheLevel) {
    prefs().set("ActiveLevel", 1);
    load_scene("Scene1");
    frames(2);
    auto clock = [] {
        int left = static_cast<int>(std::ceil(LevelManager::instance->levelTimeLeft));
        char s[16];
        std::snprintf(s, sizeof s, "%d:%02d", left / 60, left % 60);
        return std::string(s);
    };
    std::string first = clock();
    EXPECT_EQ(text("Canvas/Hud/ClockPlate/Clock"), first);
    Wavespawner* waves = nullptr;
    std::vector<Wavespawner*> all;
    world().find_components(all);
    for (Wavespawner* w : all)
        if (w->is_active_and_enabled()) waves = w;
    ASSERT_NE(waves, nullptr);
    std::string of = " of " + std::to_string(waves->waves.size());
    EXPECT_EQ(text("Canvas/Hud/ClockPlate/Wave"), "Wave 1" + of);
    waves->nextWave = 1;
    world().find_with_tag("Player")->get_component<PlayerCharacter>()->hitPoints = 56.2f;
    frames(1);
    EXPECT_EQ(text("Canvas/Hud/ClockPlate/Wave"), "Wave 2" + of);
    EXPECT_EQ(text("Canvas/Hud/HealthBar/Value"), "57");
    // the clock counts down in whole seconds
    frames(61);
    EXPECT_NE(clock(), first);
    EXPECT_EQ(text("Canvas/Hud/ClockPlate/Clock"), clock());

    Firearm* gun = world()
                       .find_with_tag("Player")
                       ->get_component_in_children<WeaponInventory>()
                       ->currentFirearm.get();
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(active("Canvas/Hud/ReloadPrompt"));
    gun->magazine = gun->magazineSize / 4;
    frames(1);
    EXPECT_TRUE(active("Canvas/Hud/ReloadPrompt"));
    gun->reserve = 0; // nothing to reload from
    frames(1);
    EXPECT_FALSE(active("Canvas/Hud/ReloadPrompt"));
}

} // namespace
