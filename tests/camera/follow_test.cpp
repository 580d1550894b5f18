// Following the player: the smooth time, relocations, reparenting and origin shifts.
#include "camera_rig.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class Follow : public CameraRig {
protected:
    Follow() { rig->dampOriginY = 1.6f; } // eye height, as the head bob writes it
    void move_player(glm::vec3 p) { player->transform().set_position(p); }
};

TEST_F(Follow, FirstFrameCatchesUpFromTheStartingPoint) {
    ASSERT_EQ(rig->tempLerpPos, glm::vec3(1, 1, 1));
    step();
    // Before 0.75 s of game time the smooth time is 0: no glide in from (1, 1, 1).
    expect_near(rig->tempLerpPos, {2, 0, 3});
    expect_near(cam->position(), {2, 1.6f, 3});
    expect_near(pivot->position(), {2, 1.6f, 3});
    EXPECT_EQ(rig->lerpSpeedAmt, 0.0f);
    step(10); // game time 0.6875
    EXPECT_EQ(rig->lerpSpeedAmt, 0.0f);
    step(); // 0.75: grows at 1 per second toward camSmoothSpeed
    EXPECT_FLOAT_EQ(rig->lerpSpeedAmt, 0.0625f);
    step();
    EXPECT_FLOAT_EQ(rig->lerpSpeedAmt, 0.075f);
}

TEST_F(Follow, SmoothsBehindAMovingPlayer) {
    step(40);
    move_player({3, 0, 3});
    step();
    // Smooth-damp over 1/16 s with smooth time 0.075 from rest covers 1 - 2.6667 k of the
    // gap, k = 1 / (1 + x + 0.48 x^2 + 0.235 x^3), x = 1.6667: 47.6 % of 1 m.
    EXPECT_NEAR(cam->position().x, 2.475891f, 1e-4f);
    step(40);
    expect_near(cam->position(), {3, 1.6f, 3});
}

TEST_F(Follow, RelocationShowsTheNewPlaceAndSmoothsAgainAfterThreeQuartersOfASecond) {
    step(40);
    aiming->weaponDip = 0;
    move_player({20, 0, -5});
    rig->movingTime = now();
    rig->tempLerpPos = rig->targetPos = {20, 0, -5};
    rig->camPos = {20, 1.6f, -5};
    step();
    expect_near(cam->position(), {20, 1.6f, -5});
    EXPECT_EQ(rig->lerpSpeedAmt, 0.0f);

    step(5);
    move_player({21, 0, -5}); // still within 0.75 s: no lag at all
    step();
    expect_near(cam->position(), {21, 1.6f, -5});
    step(4); // 11 frames since the relocation
    EXPECT_EQ(rig->lerpSpeedAmt, 0.0f);
    step(); // 12 frames: 0.75 s
    EXPECT_FLOAT_EQ(rig->lerpSpeedAmt, 0.0625f);
    step();
    EXPECT_FLOAT_EQ(rig->lerpSpeedAmt, 0.075f);
    move_player({22, 0, -5});
    step();
    EXPECT_NEAR(cam->position().x, 21.475891f, 1e-4f);
}

TEST_F(Follow, SmoothTimeFallsTowardAHundredthWhileThePlayerHangsElsewhere) {
    rig->camSmoothSpeed = 0.5f;
    step(30);
    ASSERT_FLOAT_EQ(rig->lerpSpeedAmt, 0.5f);
    SceneObject* carrier = world().create_object("Carrier");
    player->transform().set_parent(&carrier->transform());
    step();
    EXPECT_FLOAT_EQ(rig->lerpSpeedAmt, 0.4375f);
    step(6);
    EXPECT_FLOAT_EQ(rig->lerpSpeedAmt, 0.0625f);
    step();
    EXPECT_FLOAT_EQ(rig->lerpSpeedAmt, 0.01f);
    // Smooth time 0.01 over 1/16 s keeps the camera within 2.5 cm of a 1 m step.
    move_player(player->transform().position() + glm::vec3(1, 0, 0));
    step();
    EXPECT_NEAR(cam->position().x, 3 - 0.02466f, 1e-4f);
}

TEST_F(Follow, WhereThePlayerIsExpectedToHang) {
    SceneObject* root = world().find("Player Root");
    SceneObject* carrier = world().create_object("Carrier");
    struct Case {
        bool detached;
        SceneObject* parent;
        float goal;
    } cases[] = {
        {false, root, 0.5f},   {false, carrier, 0.01f}, {false, nullptr, 0.01f},
        {true, nullptr, 0.5f}, {true, root, 0.01f},
    };
    rig->camSmoothSpeed = 0.5f;
    step(12); // past the start-up 0.75 s
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        character->detachedFromRoot = c.detached;
        player->transform().set_parent(c.parent ? &c.parent->transform() : nullptr);
        step(10); // long enough to reach either goal at 1/16 per frame
        EXPECT_FLOAT_EQ(rig->lerpSpeedAmt, c.goal);
    }
}

TEST_F(Follow, OriginShiftSnapsTheFollowPointForATenthOfASecond) {
    auto* shifter = player->add_component<OriginShifter>();
    shifter->lastRecenterTime = -10;
    step(40);
    ASSERT_EQ(rig->OriginShifterComponent.get(), shifter);
    move_player({102, 0, 3});
    shifter->lastRecenterTime = now();
    step();
    expect_near(cam->position(), {102, 1.6f, 3});
    EXPECT_FLOAT_EQ(rig->lerpSpeedAmt, 0.075f); // kept, not reset
    step();                                     // 0.125 s after the shift: smoothing as usual
    move_player({103, 0, 3});
    step();
    EXPECT_NEAR(cam->position().x, 102.475891f, 1e-4f);
}

} // namespace
