#include <gtest/gtest.h>

#include "bot_fixture.h"
#include "flow/GuiManager.h"
#include "flow/LevelManager.h"
#include "platform/engine/world.h"

namespace outpost::testing {
namespace {

using bot::Screen;

TEST_F(BotTest, FromTheSplashThroughTheShopIntoTheFirstLevel) {
    start({.env = 1, .seed = 1});
    ASSERT_TRUE(run_until([&] { return on_screen(Screen::Hud); }));
    EXPECT_EQ(world().scene_name(), "Scene2");
    EXPECT_EQ(prefs("CurrentEnvIndex"), 1);
    EXPECT_EQ(prefs("ActiveLevel"), 1);
    EXPECT_EQ(prefs("CurrentGunIndex"), 0);
    // It looked at every gun on the way: gun 0 owned, the rest for sale at the shop's prices.
    const bot::ShopSight& seen = bot_->shop_sight();
    for (int g = 0; g < kGunCount; ++g) EXPECT_TRUE(seen.guns[static_cast<size_t>(g)].seen) << g;
    EXPECT_TRUE(seen.guns[0].owned);
    EXPECT_FALSE(seen.guns[10].owned);
    EXPECT_EQ(seen.guns[10].price, 2800);
    EXPECT_EQ(seen.guns[0].damage, 20);
    std::string t = transcript();
    EXPECT_NE(t.find("splash: the intro video"), std::string::npos) << t;
    EXPECT_LT(t.find("screen: settings"), t.find("screen: gun shop"));
    EXPECT_NE(t.find("carries gun 0 (damage 20) with 0 coins left"), std::string::npos);
    EXPECT_NE(t.find("level 1 of battlefield 1 starts"), std::string::npos);
}

TEST_F(BotTest, BuysWhatItCanAffordAndCarriesItsBestGun) {
    set_prefs("TotalCurrency", 1450);
    start({.env = 0, .seed = 1});
    ASSERT_TRUE(run_until([&] { return on_screen(Screen::Hud); }));
    // Gun 4 for 1200, then one damage upgrade for 250, within a quarter of gun 5's price.
    EXPECT_EQ(prefs("LockedGun4"), 1);
    EXPECT_EQ(prefs("LockedGun3"), 0);
    EXPECT_EQ(prefs("UpgradeDamageValue4"), 1);
    EXPECT_EQ(prefs("TotalCurrency"), 0);
    EXPECT_EQ(prefs("CurrentGunIndex"), 4);
    EXPECT_EQ(recorder_->coins_spent(), 1450);
    EXPECT_EQ(GuiManager::FGunDamage, bot_->shop_sight().guns[4].damage);
    std::string t = transcript();
    EXPECT_NE(t.find("buys gun 4 for 1200 coins (damage 44), 250 left"), std::string::npos) << t;
    EXPECT_NE(t.find("upgrades the damage of gun 4 for 250 coins: 44 -> 47"), std::string::npos);
    EXPECT_NE(t.find("carries gun 4"), std::string::npos);
}

TEST_F(BotTest, ClosesTheNotEnoughCoinsNotice) {
    start({.env = 0, .seed = 1});
    ASSERT_TRUE(run_until([&] { return on_screen(Screen::Shop); }));
    SceneObject* notice = world().find_any("Canvas/NoCoins");
    ASSERT_NE(notice, nullptr);
    notice->set_active(true);
    ASSERT_TRUE(run_until([&] { return !notice->active_self(); }, 120));
    EXPECT_EQ(bot_->last_touch(), "Canvas/NoCoins/Ok");
}

TEST_F(BotTest, PlaysOnPastTheWeakGunNotice) {
    set_prefs("level1", 9);
    start({.env = 0, .seed = 1});
    ASSERT_TRUE(run_until([&] { return on_screen(Screen::WeakGun); }));
    EXPECT_EQ(prefs("ActiveLevel"), 10); // the last open level is the next to win
    EXPECT_EQ(world().time_scale(), 0.0f);
    ASSERT_TRUE(run_until([&] { return on_screen(Screen::Hud); }, 120));
    EXPECT_EQ(world().time_scale(), 1.0f);
    EXPECT_NE(transcript().find("the weak-gun notice: plays on"), std::string::npos);
}

TEST_F(BotTest, AfterALossItPlaysTheSameLevelAgain) {
    set_prefs("level1", 2);
    start({.env = 0, .seed = 1});
    ASSERT_TRUE(run_until([&] { return on_screen(Screen::Hud); }));
    LevelManager::instance->levelTimeLeft = 1; // the clock all but out
    // Nothing in the shop is within reach, so it restarts rather than go round the menu.
    ASSERT_TRUE(run_until([&] { return recorder_->lost() == 1; }, 200));
    ASSERT_TRUE(run_until([&] { return recorder_->tally(0, 3).tries == 2; }, 600));
    EXPECT_EQ(bot_->last_touch(), "Canvas/LevelFailed/Restart");
    EXPECT_EQ(prefs("ActiveLevel"), 3);
}

// Wins come from the waves; here the test ends the level as the last wave would.
void win_level() {
    GuiManager::instance->Onlevelcomplete();
}

TEST_F(BotTest, AfterAWinItGoesOnToTheNextLevel) {
    start({.env = 0, .seed = 1});
    ASSERT_TRUE(run_until([&] { return on_screen(Screen::Hud); }));
    win_level();
    ASSERT_TRUE(run_until([&] { return recorder_->tally(0, 2).tries == 1; }, 600));
    EXPECT_EQ(bot_->last_touch(), "Canvas/LevelComplete/Next");
    EXPECT_EQ(prefs("level1"), 1);
    EXPECT_EQ(prefs("TotalCurrency"), 400);
    EXPECT_NE(transcript().find("level 1 of battlefield 0 won in "), std::string::npos);
    EXPECT_NE(transcript().find("first win pays 400 (coins 400)"), std::string::npos);
}

// A second watcher made on the completion screen (a window script's second `bot` command)
// counts nothing of the level it did not see start, and counts the next one that it does.
TEST_F(BotTest, ALaterRecorderCountsFromTheNextLevelStart) {
    start({.env = 0, .seed = 1});
    ASSERT_TRUE(run_until([&] { return on_screen(Screen::Hud); }));
    win_level();
    ASSERT_TRUE(run_until([&] { return on_screen(Screen::Complete); }, 60));
    bot::Transcript quiet(world(), out_, true);
    bot::Recorder later(world(), quiet);
    later.observe();
    EXPECT_EQ(later.won() + later.lost(), 0);
    ASSERT_TRUE(run_until(
        [&] {
            later.observe();
            return recorder_->tally(0, 2).tries == 1;
        },
        600));
    LevelManager::instance->levelTimeLeft = 1;
    ASSERT_TRUE(run_until(
        [&] {
            later.observe();
            return recorder_->lost() == 1;
        },
        200));
    EXPECT_EQ(later.lost(), 1);
    EXPECT_EQ(later.won(), 0);
}

TEST_F(BotTest, AfterAWinItGoesByTheShopWhenItExpectsToAffordAGun) {
    set_prefs("TotalCurrency", 200);
    start({.env = 0, .seed = 1});
    ASSERT_TRUE(run_until([&] { return on_screen(Screen::Hud); }));
    win_level(); // 600 coins: gun 1 is within reach
    ASSERT_TRUE(run_until([&] { return recorder_->tally(0, 2).tries == 1; }, 60 * 60));
    EXPECT_EQ(prefs("LockedGun1"), 1);
    EXPECT_EQ(prefs("TotalCurrency"), 100);
    EXPECT_EQ(prefs("CurrentGunIndex"), 1);
    EXPECT_EQ(prefs("ActiveLevel"), 2);
}

// The first level fought for real with the first gun, a tap per pull, upgraded past gun 1:
// with 50 coins, the win alone does not reach gun 2's 700 coins, the win and the hits do.
// Counting only the rounds it saw leave while the trigger was still down, the bot expected
// too little and played on past a gun it could buy.
TEST_F(BotTest, AfterAFightItCountsOnWhatItsHitsPaid) {
    set_prefs("UpgradeDamageValue0", 4);
    set_prefs("DamageValue0", 1250);
    set_prefs("TotalCurrency", 50);
    start({.env = 0, .seed = 1});
    ASSERT_TRUE(run_until([&] { return recorder_->tally(0, 2).tries == 1; }, 60 * 300));
    ASSERT_EQ(recorder_->tally(0, 1).wins, 1);
    EXPECT_GE(recorder_->coins_earned(), 700);
    EXPECT_EQ(prefs("LockedGun2"), 1) << transcript();
    EXPECT_EQ(prefs("CurrentGunIndex"), 2);
}

} // namespace
} // namespace outpost::testing

namespace outpost::testing {
namespace {

TEST_F(BotTest, WithEveryLevelWonItReplaysTheBattlefieldsInTurn) {
    set_prefs("level1", 10);
    set_prefs("level2", 10);
    start({.env = -1, .seed = 1});
    // The buttons cannot tell a won tenth level from an open one, so it plays it again.
    ASSERT_TRUE(run_until([&] { return recorder_->tally(0, 10).tries == 1; }));
    ASSERT_TRUE(run_until([&] { return on_screen(Screen::Hud); }, 600));
    win_level();
    ASSERT_TRUE(run_until([&] { return recorder_->tally(1, 10).tries == 1; }, 60 * 60));
    ASSERT_TRUE(run_until([&] { return on_screen(Screen::Hud); }, 600));
    win_level();
    ASSERT_TRUE(run_until([&] { return recorder_->tally(0, 1).tries == 1; }, 60 * 60));
    EXPECT_EQ(prefs("CurrentEnvIndex"), 0);
    EXPECT_EQ(prefs("ActiveLevel"), 1);
}

} // namespace
} // namespace outpost::testing
