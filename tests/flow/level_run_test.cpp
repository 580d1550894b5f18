/*
 * Plays a gameplay scene frame by frame to check how a run begins and what ends it: the clock,
 * lost health, or a failure racing a completion. start() stores the level and gun, loads the scene
 * and then adjusts it before the first frame, in which the level picks its group and takes up its
 * clock. Times are compared in game time, which stands still while the notice, the pause or the
 * failure screen is up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/GuiManager.h"
#include "flow/LevelManager.h"
#include "flow/Wavespawner.h"
#include "flow_fixture.h"
#include "kits/fps/PlayerCharacter.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::ElementsAre;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class LevelRun : public FlowTest {
protected:
    // The first gameplay scene at `level` with `gun` chosen and a clock of `seconds`.
    void start(int level, int gun = 10, float seconds = 20) {
        prefs().set("ActiveLevel", level);
        prefs().set("CurrentGunIndex", gun);
        load_scene("Scene1");
        // Must come between the load and the first frame: the level counts down from this total as
        // of that frame.
        LevelManager::instance->LevelTotalTime = seconds;
        // The level's soldiers must not end the run before what a test looks at does.
        player().invulnerable = true;
        // Drops what loading logged, so a test that steps one frame sees only that frame's lines.
        take_log();
    }
    PlayerCharacter& player() {
        return *world().find("FPS Player")->get_component<PlayerCharacter>();
    }
    LevelManager& level() { return *LevelManager::instance.get(); }
    bool failed() { return gui().currentpanel == 8 && active("Canvas/LevelFailed"); }
    // Steps until the failure screen opens; the game time it opened at.
    double run_until_failed(double limit = 60) {
        while (!failed() && world().time().now < limit) frames(1);
        // Game time stops when the screen opens, so this is the opening time. If it never opens,
        // the value is about `limit` and the caller's comparison fails.
        return world().time().now;
    }
    std::vector<bool> groups_active() {
        std::vector<bool> out;
        for (auto& g : level().EnemyPool) out.push_back(g->active_self());
        return out;
    }
};

TEST_F(LevelRun, OnlyTheGroupOfTheCurrentLevelIsActive) {
    start(3);
    frames(1);
    EXPECT_THAT(take_log(), ElementsAre("3"));
    // Levels count from 1 and groups from 0, so level 3 switches on index 2.
    std::vector<bool> want(10, false);
    want[2] = true;
    EXPECT_EQ(groups_active(), want);
    EXPECT_FALSE(active("PlayerSpawner"));
    EXPECT_THAT(shown_screens(), ElementsAre(2));
    EXPECT_EQ(world().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(level().levelTimeLeft, 20 - kFrame);
}

TEST_F(LevelRun, ALevelWithNoGroupLeavesThemAllInactive) {
    start(0);
    frames(1);
    EXPECT_EQ(groups_active(), std::vector<bool>(10, false));
    EXPECT_EQ(world().count_with_tag("Enemy"), 0u);
}

TEST_F(LevelRun, ALaterLevelWithAWeakGunStopsTheGameOnTheNotice) {
    // Gun 4 brings up the notice on level 6 and gun 5, in the next test, does not, so the two hold
    // the boundary from both sides.
    start(6, 4);
    frames(1);
    EXPECT_THAT(take_log(), ElementsAre("6", "Checkin", "Checkin2"));
    EXPECT_TRUE(active("PlayerSpawner"));
    EXPECT_THAT(shown_screens(), ElementsAre(13));
    EXPECT_EQ(world().time_scale(), 0.0f);
    float left = level().levelTimeLeft;
    frames(120);
    EXPECT_EQ(level().levelTimeLeft, left);
    // The notice's way on: play on at full speed.
    ASSERT_TRUE(world().find_any("Canvas/WeakGun/Resume")->get_component<Button>()->click());
    EXPECT_THAT(shown_screens(), ElementsAre(2));
    frames(60);
    EXPECT_NEAR(level().levelTimeLeft, left - 1, 1e-3);
}

TEST_F(LevelRun, ALaterLevelWithAStrongerGunShowsNoNotice) {
    start(6, 5);
    frames(1);
    EXPECT_THAT(take_log(), ElementsAre("6", "Checkin"));
    EXPECT_THAT(shown_screens(), ElementsAre(2));
    EXPECT_EQ(world().time_scale(), 1.0f);
}

TEST_F(LevelRun, TheClockFailsTheLevelHalfASecondAfterItRunsOutAndOnlyOnce) {
    start(1);
    double opened = run_until_failed();
    // 20 seconds of clock and the half second after it; the tolerance of one and a half frames is
    // 0.025 seconds.
    EXPECT_NEAR(opened, 20.5, 1.5 * kFrame);
    EXPECT_EQ(world().time_scale(), 0.0f);
    frames(600); // the calls still pending stand still with game time
    EXPECT_EQ(world().time().now, opened);
    EXPECT_TRUE(failed());
}

TEST_F(LevelRun, HealthAtZeroFailsTheLevelHalfASecondLater) {
    // A clock of 120 seconds keeps the time limit out of the way, so only the damage at 12 can
    // give a failure at 12.5.
    start(1, 10, 120);
    run_seconds(12);
    player().invulnerable = false;
    player().TakeDamage(150);
    EXPECT_NEAR(run_until_failed(), 12.5, 1.5 * kFrame);
}

TEST_F(LevelRun, APauseCostsTheClockNothing) {
    start(1, 10, 60);
    run_seconds(5);
    float left = level().levelTimeLeft;
    gui().Pause();
    run_seconds(30);
    EXPECT_EQ(level().levelTimeLeft, left);
    gui().Resume();
    run_seconds(1);
    EXPECT_NEAR(level().levelTimeLeft, left - 1, 1e-3);
}

TEST_F(LevelRun, AFailureDueBeforeTheCompletionWins) {
    start(1);
    prefs().set("level1", 0);
    // The clock runs out at 20 and its failure is due at 20.5. Beating the last wave at 19.8 makes
    // the completion due one second later, 0.3 seconds too late.
    run_seconds(19.8);
    auto* waves = world().find_component<Wavespawner>();
    waves->nextWave = static_cast<int>(waves->waves.size()) - 1;
    waves->wavecompleted(); // the last wave found beaten: completion due at 20.8
    EXPECT_NEAR(run_until_failed(), 20.5, 1.5 * kFrame);
    frames(120);
    EXPECT_THAT(shown_screens(), ElementsAre(8));
    EXPECT_EQ(prefs().get("level1"), 0);
    EXPECT_EQ(prefs().get("TotalCurrency"), 0);
}

} // namespace
