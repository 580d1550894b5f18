// The third-person orbit: entry distances, zoom, and the idle and active placements.
#include "camera_rig.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class Entry : public CameraRig, public ::testing::WithParamInterface<bool> {};

TEST_P(Entry, DistancesOfTheFirstFrame) {
    bool sprinting = GetParam();
    pivot->set_rotation(euler_to_quat({0, 90, 0}));
    step(20);
    motor->isSprinting = sprinting;
    press();
    EXPECT_TRUE(rig->tpState);
    EXPECT_FLOAT_EQ(rig->zoomDistance, 5);
    EXPECT_EQ(rig->currentDistance, 0.0f);
    // 0.65 - 1 sprinting, else 0.65 - 0.2; then this frame's easing by dt x 9 toward 5.
    float entry = sprinting ? -0.35f : 0.45f;
    float expected = entry + (5 - entry) * 0.5625f;
    EXPECT_FLOAT_EQ(rig->smoothedDistance, expected);
    EXPECT_NEAR(look->yawAngle, 90, 1e-3f);
    EXPECT_EQ(look->lastMovedTime, now());
    EXPECT_FALSE(sway->enabled());
    // Standing still: an idle orbit, the camera behind the eye point along -x.
    expect_near(cam->position(), {2 - expected, 0, 3});
    expect_same_rotation(cam->rotation(), euler_to_quat({0, 90, 0}));
}

INSTANTIATE_TEST_SUITE_P(Camera, Entry, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Sprinting" : "Walking"; });

class Orbit : public CameraRig {
protected:
    Orbit() {
        rig->offset = {0.5f, 1};
        step(20);
        tap();
        look->yawAngle = 90; // the view turned to +x
        step(40);            // distance and offsets settled; at 1/16 s the turn is immediate
    }
};

TEST_F(Orbit, ZoomAxisIsClampedToTheZoomRange) {
    struct Case {
        float from, axis, to;
    } cases[] = {{5, 1, 1.45f},        {5, -1, 10}, {5, 0.2f, 4}, {3, -0.5f, 5.5f},
                 {1.45f, 0.1f, 1.45f}, {9, -1, 10}, {5, 0, 5}};
    for (const Case& c : cases) {
        rig->zoomDistance = c.from;
        touch->set_axis("Mouse Scroll Wheel", c.axis);
        step();
        EXPECT_FLOAT_EQ(rig->zoomDistance, c.to) << c.from << " with axis " << c.axis;
    }
}

TEST_F(Orbit, IdleOrbitTurnsTheCameraAloneAndMovementReattachesIt) {
    // Distance 5 along (-1, 0, 0.1): backward, and left by 0.5 x 5 / 5; 1 up.
    EXPECT_TRUE(rig->idleRotating);
    EXPECT_TRUE(look->idleOrbit);
    EXPECT_FALSE(rig->angleState);
    expect_near(cam->position(), {-3, 1, 3.5f});
    expect_same_rotation(cam->rotation(), euler_to_quat({0, 90, 0}));
    expect_same_rotation(pivot->rotation(), glm::quat(1, 0, 0, 0)); // the aim stays
    expect_near(pivot->position(), {2, 0, 3});
    expect_same_rotation(weapons->transform().rotation(), euler_to_quat({0, 90, 0}));

    input->moveAxisY = 1;
    step();
    EXPECT_TRUE(rig->angleState);
    EXPECT_EQ(body->viewSwitchTime, now());
    EXPECT_FALSE(look->idleOrbit);
    EXPECT_FALSE(rig->idleRotating);
    expect_same_rotation(pivot->rotation(), euler_to_quat({0, 90, 0}));
    expect_near(pivot->position(), {-3, 1, 3.5f});
    expect_near(cam->position(), {-3, 1, 3.5f});
    expect_same_rotation(cam->rotation(), pivot->rotation());
    float switched = now();
    step();
    EXPECT_EQ(body->viewSwitchTime, switched); // recorded once per re-attachment

    input->moveAxisY = 0;
    look->yawAngle = 180;
    step();
    EXPECT_FALSE(rig->angleState);
    expect_same_rotation(pivot->rotation(), euler_to_quat({0, 90, 0}));
    expect_near(pivot->position(), {-3, 1, 3.5f});
    expect_same_rotation(cam->rotation(), euler_to_quat({0, 180, 0}));
    expect_near(cam->position(), {2.5f, 1, 8}); // behind along +z, left is +x
}

TEST_F(Orbit, AnyActionReattaches) {
    bool* flags[] = {&input->fireHeld, &input->grenadeHeld, &inventory->offhandThrowing,
                     &character->isZoomed};
    for (bool* flag : flags) {
        *flag = true;
        step();
        EXPECT_TRUE(rig->angleState);
        *flag = false;
        step();
        EXPECT_FALSE(rig->angleState);
    }
    input->moveAxisX = -1;
    step();
    EXPECT_TRUE(rig->angleState);
}

TEST_F(Orbit, MovingDuringAFreeOrbitTakesThePivotsYawOnReattaching) {
    press(4);
    ASSERT_TRUE(rig->rotating);
    input->moveAxisY = 1;
    look->yawAngle = 270;
    step();
    EXPECT_FALSE(rig->angleState); // held: still circling, the aim kept
    EXPECT_TRUE(rig->rotated);
    EXPECT_FALSE(rig->idleRotating);
    expect_same_rotation(cam->rotation(), euler_to_quat({0, 270, 0}));
    expect_same_rotation(pivot->rotation(), glm::quat(1, 0, 0, 0));

    release(); // moving, no longer held: active again
    EXPECT_TRUE(rig->angleState);
    EXPECT_FALSE(rig->rotated);
    EXPECT_NEAR(look->yawAngle, 0, 1e-3f);
    EXPECT_EQ(body->viewSwitchTime, now());
}

TEST_F(Orbit, ReleasingAfterStandingStillForgetsTheFreeOrbitsMovement) {
    press(4);
    input->moveAxisY = 1;
    step();
    ASSERT_TRUE(rig->rotated);
    input->moveAxisY = 0;
    step();
    EXPECT_TRUE(rig->idleRotating);
    EXPECT_TRUE(rig->rotated);
    release();
    EXPECT_FALSE(rig->rotated);
}

TEST_F(Orbit, WeaponSwayOfTheAimingRigStopsWhileStandingStill) {
    aiming->weaponSide = 0.3f;
    aiming->weaponRaise = 0.2f;
    step();
    EXPECT_EQ(aiming->weaponSide, 0.0f);
    EXPECT_EQ(aiming->weaponRaise, 0.0f);
    motor->isMoving = true;
    aiming->weaponSide = 0.3f;
    step();
    EXPECT_EQ(aiming->weaponSide, 0.3f);
}

TEST_F(Orbit, OrbitPitchStaysWithinItsLimits) {
    // Backward along the view is pitched opposite to the view: looking up 85 degrees puts
    // the camera 5 x sin 85 below the eye point, looking down 25 puts it 5 x sin 25 above;
    // the height offset 1 comes on top.
    look->pitchAngle = 120;
    step();
    EXPECT_FLOAT_EQ(rig->vertical, 85);
    EXPECT_NEAR(cam->position().y, 1 - 4.980973f, 1e-4f);
    look->pitchAngle = -60;
    step();
    EXPECT_FLOAT_EQ(rig->vertical, -25);
    EXPECT_NEAR(cam->position().y, 1 + 2.113091f, 1e-4f);
}

} // namespace
