// The attack: turning, winding up and firing, the hold after a shot, chasing, the hunt that
// times out, dropping a target beyond range, and the hunter that never lets go.
#include "npc_fixture.h"

#include "platform/math/euler.h"

namespace outpost::testing {
namespace {

// SetUp puts the two clips into the world's assets before a test body calls load_fight, because
// the entries made by hostile() refer to them by name. The refs stay here so that plays() can
// compare clips by pointer.
class AttackTest : public NpcTest {
protected:
    void SetUp() override {
        alert = clip("alert", 0.6f);
        taunt = clip("taunt", 0.6f);
    }
    std::string hostile(const std::string& name, glm::vec3 at, const std::string& more = "",
                        float yaw = 0) {
        return agent_entry(name, at,
                           R"("factionNum": 2, "alertSnds": ["alert"], "tauntSnds": ["taunt"])" +
                               (more.empty() ? "" : ", " + more),
                           yaw);
    }
    // A closed pen of walls round (15, 1, 15) that hides whoever stands in it.
    std::string pen() {
        // The walls stand 2 from the centre and are 0.5 thick, so the inside runs from 13.25 to
        // 16.75 on both axes. At 5 long they reach from 12.5 to 17.5 and overlap at the corners,
        // which leaves no gap to see or walk through.
        return wall_entry("PenN", {15, 1.5f, 17}, {5, 3, 0.5f}) + "," +
               wall_entry("PenS", {15, 1.5f, 13}, {5, 3, 0.5f}) + "," +
               wall_entry("PenE", {17, 1.5f, 15}, {0.5f, 3, 5}) + "," +
               wall_entry("PenW", {13, 1.5f, 15}, {0.5f, 3, 5});
    }
    // Steps until `done` holds or `limit` seconds pass; false on the limit.
    template <class F>
    bool step_until(F done, double limit = 10) {
        // The condition is tested before the first step, so one that already holds costs no game
        // time, and once more after the last step, so success on the final frame still counts.
        double end = world().time().now + limit;
        while (world().time().now < end) {
            if (done()) return true;
            step();
        }
        return done();
    }
    static float yaw_of(const AI& a) { return quat_to_euler(a.transform().rotation()).y; }
    AudioClipRef alert, taunt;
};

TEST_F(AttackTest, StopsTurnsWindsUpAndFiresThenHolds) {
    load_fight(hostile("H", {0, 1, 0}), {{0.3f, 1, 10}});
    AI& h = ai("H");
    NpcWeapon& gun = *h.NpcWeaponComponent;
    ASSERT_TRUE(step_until([&] { return !h.attackFinished; }, 3));
    float wind_up_from = now();
    EXPECT_TRUE(h.turning);
    EXPECT_EQ(h.speedAmt, 0);
    EXPECT_TRUE(h.agent->stopped);
    EXPECT_TRUE(plays(*h.vocalFx, alert));

    // Orders to travel wait for the end of the shot cycle.
    glm::vec3 before = h.agent->destination;
    h.TravelToPoint({-20, 1, -20});
    EXPECT_EQ(h.agent->destination, before);

    ASSERT_TRUE(step_until([&] { return gun.shotsFired > 0; }, 1));
    float fired = now();
    // The tolerance of 1.5 frames is 0.025 s: both times are sampled once a frame, so one frame of
    // difference passes and two do not.
    EXPECT_NEAR(fired - wind_up_from, 0.35f, 1.5 * kDt);
    EXPECT_FLOAT_EQ(h.attackTime, fired + 2);
    EXPECT_FALSE(h.attackFinished);
    ASSERT_TRUE(step_until([&] { return gun.burstLeft == 0; }, 1));
    EXPECT_GT(player_hits->taken, 0);
    EXPECT_EQ(player_hits->last.attacker.get(), &h.object());

    ASSERT_TRUE(step_until([&] { return h.attackFinished; }, 3));
    h.TravelToPoint({-20, 1, -20});
    EXPECT_NE(h.agent->destination, before);
}

TEST_F(AttackTest, TurnsAtRateTwentyTowardThePlayer) {
    // 30 degrees off the facing, 10 units away.
    load_fight(hostile("H", {0, 1, 0}), {{5, 1, 8.660254f}});
    AI& h = ai("H");
    ASSERT_TRUE(step_until([&] { return h.turning; }, 3));
    float remaining = 30 - yaw_of(h);
    EXPECT_NEAR(remaining, 20, 0.3f); // a third of the way, with frames of 1/60 s
    step();
    // Rate 20 over a frame of 1/60 s covers a third of whatever angle is left, not a fixed step:
    // 30 degrees leaves 20, then about 13.3. The turn therefore slows as it closes in.
    EXPECT_NEAR(30 - yaw_of(h), remaining * 2 / 3, 0.3f);
    step(60);
    EXPECT_NEAR(yaw_of(h), 30, 0.5f);
}

TEST_F(AttackTest, MovementWaitsTwoSecondsAfterAShot) {
    load_fight(hostile("H", {0, 1, 0}), {{0.3f, 1, 10}});
    AI& h = ai("H");
    NpcWeapon& gun = *h.NpcWeaponComponent;
    ASSERT_TRUE(step_until([&] { return gun.shotsFired > 0; }, 4));
    float fired = now();
    // The player is gone; the guard's home has moved away.
    player->set_active(false);
    h.startPosition = {-15, 1, 0};
    ASSERT_TRUE(step_until([&] { return now() > fired + 1.9f; }));
    EXPECT_GT(glm::distance(h.agent->destination, h.startPosition), 5.0f);
    // 0.35 s beyond the two-second hold leaves room for the guard's next pass, which comes at
    // intervals and not on each frame.
    ASSERT_TRUE(step_until([&] { return now() > fired + 2.35f; }));
    EXPECT_LT(glm::distance(h.agent->destination, h.startPosition), 0.5f);
    EXPECT_EQ(h.speedAmt, h.walkSpeed);
}

TEST_F(AttackTest, RunsTowardAPlayerBeyondShootingRange) {
    load_fight(hostile("H", {0, 1, 0}), {{0.3f, 1, 22}});
    AI& h = ai("H");
    ASSERT_TRUE(step_until([&] { return h.targetVisible; }, 3));
    step(20);
    EXPECT_EQ(h.speedAmt, h.runSpeed);
    EXPECT_EQ(h.stepInterval, h.runStepTime);
    EXPECT_GT(pos("H").z, 1);
    EXPECT_LT(glm::distance(h.agent->destination, glm::vec3(0.3f, 1, 22)), 0.5f);
    EXPECT_EQ(h.NpcWeaponComponent->shotsFired, 0);
}

TEST_F(AttackTest, HuntEndsSixSecondsAfterTheLastSightingAndTheAlertComesAgain) {
    load_fight(hostile("H", {0, 1, 0}) + "," + pen(), {{0.3f, 1, 12}});
    AI& h = ai("H");
    ASSERT_TRUE(step_until([&] { return h.targetVisible; }, 3));
    EXPECT_TRUE(h.alertTaunt);
    place_player({15, 1, 15}); // into the pen, out of sight and silent
    float hidden = now();
    ASSERT_TRUE(step_until([&] { return !h.targetVisible && h.attackFinished; }, 4));
    // timeout is a point in game time, six seconds past the last sighting. That sighting can be a
    // little older than the move into the pen, so the bounds allow up to 0.4 s less than six and
    // nothing more.
    float hunt_end = h.timeout;
    EXPECT_GT(hunt_end, hidden + 5.6f);
    EXPECT_LE(hunt_end, hidden + 6);

    ASSERT_TRUE(step_until([&] { return now() > hunt_end - 0.5f; }));
    EXPECT_TRUE(h.alertTaunt);
    EXPECT_EQ(h.speedAmt, h.runSpeed); // still searching
    EXPECT_GT(pos("H").z, 5);          // it ran toward the pen

    // Clearing alertTaunt marks the end of the hunt and lets the next sighting sound the alert
    // again, as the last part checks.
    ASSERT_TRUE(step_until([&] { return !h.alertTaunt; }, 1));
    EXPECT_LE(h.timeout, now());
    EXPECT_FALSE(h.heardPlayer);
    run(1);
    EXPECT_EQ(h.speedAmt, h.walkSpeed); // back to its post
    EXPECT_LT(glm::distance(h.agent->destination, glm::vec3(0, 1, 0)), 0.5f);

    int alerts_before = 0;
    for (int i = 0; i < 2; ++i) alerts_before += plays(*h.vocalFx, alert);
    EXPECT_EQ(alerts_before, 0); // the first alert has faded
    for (const char* wall : {"PenN", "PenS", "PenE", "PenW"}) world().find(wall)->set_active(false);
    ASSERT_FALSE(h.alertTaunt);
    motor->isSprinting = true; // seen though the agent has its back to the pen
    ASSERT_TRUE(step_until([&] { return h.alertTaunt; }, 3));
    EXPECT_TRUE(plays(*h.vocalFx, alert));
}

TEST_F(AttackTest, TargetBeyondTheSightRangeIsDroppedAtAWalk) {
    load_fight(hostile("H", {0, 1, 0}), {{0.3f, 1, 12}});
    AI& h = ai("H");
    ASSERT_TRUE(step_until([&] { return h.targetVisible; }, 3));
    // The floor ends 30 from its centre, so moving the player alone gives a distance of 29. The
    // agent shifts to z 5 as well, and 5 + 29 makes 34.
    place_player({0.3f, 1, -29});
    h.transform().set_position({0, 1, 5}); // 34 from the player
    ASSERT_TRUE(step_until([&] { return !h.target; }, 3));
    EXPECT_EQ(h.speedAmt, h.walkSpeed);
}

TEST_F(AttackTest, AnAttackInTheFirstSecondWaits) {
    load_fight(hostile("H", {0, 1, 0}, R"("huntPlayer": true)"), {{0.3f, 1, 10}});
    AI& h = ai("H");
    EXPECT_EQ(h.factionNum, 2);
    EXPECT_EQ(h.attackRange, 2048);
    // A hunter holds the player as its target straight after loading, before the test has stepped
    // a frame.
    EXPECT_EQ(h.target.get(), &player->transform());
    EXPECT_FALSE(h.alertTaunt);
    run_until(0.98);
    EXPECT_FALSE(h.alertTaunt);
    run_until(1.02);
    EXPECT_TRUE(h.alertTaunt);
}

TEST_F(AttackTest, HunterNeverLetsGo) {
    load_fight(hostile("H", {0, 1, 0}, R"("huntPlayer": true)") + "," + pen(), {{15, 1, 15}});
    AI& h = ai("H");
    // Twelve seconds is twice the time after which an ordinary hunt gives up, and the pen hides
    // the player throughout.
    run(12);
    EXPECT_EQ(h.target.get(), &player->transform());
    EXPECT_EQ(h.speedAmt, h.runSpeed);
    EXPECT_LT(glm::distance(pos("H"), glm::vec3(15, 1, 15)), 6);
}

TEST_F(AttackTest, AnOrderEndsATurn) {
    load_fight(agent_entry("F", {0, 1, 0}, R"("followOnUse": true)"), {{10, 1, 0.5f}});
    AI& f = ai("F");
    run(1);
    f.CommandNPC();
    EXPECT_TRUE(f.turning);
    // GoToPosition raises cancelRotate and the running turn answers it on its next frame, clearing
    // both flags, so the checks need the step between.
    f.GoToPosition({-5, 1, -5}, false);
    step();
    EXPECT_FALSE(f.turning);
    EXPECT_FALSE(f.cancelRotate);
}

} // namespace
} // namespace outpost::testing
