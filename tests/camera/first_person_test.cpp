// The first-person view: placement, levelling, and the roll from leaning, strafing, looking,
// head bob and shake clips.
#include "camera_rig.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class FirstPerson : public CameraRig {
protected:
    FirstPerson() {
        aiming->strafeRollSprint = 2;
        aiming->strafeRollWalk = 3;
        aiming->lookRollNormal = 0.5f;
        aiming->lookRollSlowMotion = 0.25f;
        aiming->lookRollSwim = 0.75f;
        aiming->rollReturnRate = 5;
        aiming->rollReturnRateSwim = 7;
    }
    glm::vec3 camera_angles() { return quat_to_euler(cam->local_rotation()); }
};

TEST_F(FirstPerson, RollTable) {
    step(20); // past the level's first second
    struct Case {
        const char* name;
        bool sprinting, underwater;
        float scale;
        float roll, look_roll, return_rate;
    } cases[] = {
        {"sprinting", true, false, 1, 2, 0, 5},
        {"sprinting in slow motion", true, false, 0.5f, 2, -125, 5},
        {"sprinting under water", true, true, 1, 2, 0, 7},
        {"under water", false, true, 1, 3, -75, 7},
        {"under water in slow motion", false, true, 0.5f, 3, -75, 7},
        {"slow motion", false, false, 0.5f, 3, -62.5f, 5},
        {"walking", false, false, 1, 3, -50, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        motor->isSprinting = c.sprinting;
        rig->viewUnderwater = c.underwater;
        world().set_time_scale(c.scale);
        step();
        EXPECT_FLOAT_EQ(rig->rollAmt, c.roll);
        EXPECT_FLOAT_EQ(rig->lookRollAmt, c.look_roll);
        EXPECT_FLOAT_EQ(rig->returnSpeedAmt, c.return_rate);
    }
}

TEST_F(FirstPerson, ReturnRateIs32ForTheLevelsFirstSecond) {
    rig->viewUnderwater = true;
    step(15); // 0.9375 s since the load
    EXPECT_EQ(rig->returnSpeedAmt, 32.0f);
    step(); // 1 s
    EXPECT_EQ(rig->returnSpeedAmt, 7.0f);
}

TEST_F(FirstPerson, RollSettlesWhereReturnAndIncrementBalance) {
    step(20);
    ASSERT_NEAR(camera_angles().z, 0, 1e-4f);
    motor->leanAmount = 1;
    // Each frame keeps 1 - dt x 5 = 0.6875 of the roll and adds -3 x 1 x dt x 5 = -0.9375.
    step();
    EXPECT_NEAR(camera_angles().z, 360 - 0.9375f, 1e-3f);
    step();
    EXPECT_NEAR(camera_angles().z, 360 - 1.582031f, 1e-3f);
    // Lean -3 x 1, strafe -1 x 3 and look sway -0.1 x -50 settle at -3 - 3 + 5 = -1 degree.
    motor->strafeInput = 1;
    aiming->weaponSide = 0.1f;
    step(80);
    EXPECT_NEAR(camera_angles().z, 359, 1e-3f);
    EXPECT_NEAR(camera_angles().x, 0, 1e-3f);
    EXPECT_NEAR(camera_angles().y, 0, 1e-3f);
}

TEST_F(FirstPerson, ShakeAmountsCountOnlyWhileAClipPlays) {
    rig->CameraPitchAmt = 1;
    rig->CameraRollAmt = 1;
    step();
    EXPECT_EQ(rig->CameraPitchAmt, 0.0f);
    EXPECT_EQ(rig->CameraRollAmt, 0.0f);
    expect_near(camera_angles(), {0, 0, 0});

    ASSERT_TRUE(clips->play("shake")); // a quarter of a second
    rig->CameraPitchAmt = 1;           // what the clip animates
    rig->bobAngles = {1, 2, 3};
    step();
    EXPECT_EQ(rig->CameraPitchAmt, 1.0f);
    // In the first second the return (dt x 32 = 2) levels the camera fully each frame, so
    // the view shows only this frame's increments: pitch 1 x dt x 75 - 1, yaw 2, roll -3.
    expect_near(camera_angles(), {3.6875f, 2, 357}, 1e-3f);
    expect_near(rig->tempCamAngles * glm::vec3(0, 0, 1),
                cam->local_rotation() * glm::vec3(0, 0, 1));
    step(3);
    EXPECT_EQ(rig->CameraPitchAmt, 1.0f);
    step(); // the clip ended after the last frame's hooks
    EXPECT_EQ(rig->CameraPitchAmt, 0.0f);
}

TEST_F(FirstPerson, PlacesPivotAndCameraAtTheEyePoint) {
    rig->dampOriginX = 0.25f;
    rig->dampOriginY = 1.5f;
    motor->leanOffset = -0.5f;
    player->transform().set_rotation(euler_to_quat({0, 90, 0})); // right is (0, 0, -1)
    look->orbitMode = true;
    step(3);
    // Follow point P + right x lean, then right x 0.25 and 1.5 up along the world's up.
    expect_near(rig->targetPos, {2, 0, 3.5f});
    expect_near(pivot->position(), {2, 1.5f, 3.25f});
    expect_near(cam->position(), {2, 1.5f, 3.25f});
    EXPECT_FALSE(look->orbitMode);
}

} // namespace
