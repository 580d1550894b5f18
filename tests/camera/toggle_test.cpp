// The camera toggle: a press enters third person, a hold orbits freely, a tap in third
// person glides back into the head and returns to first person.
#include "camera_rig.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class Toggle : public CameraRig {
protected:
    Toggle() { step(20); } // settled in first person
};

TEST_F(Toggle, PressInFirstPersonSwitchesAtOnceAndItsReleaseDoesNothingMore) {
    press();
    EXPECT_TRUE(rig->thirdPersonActive);
    EXPECT_TRUE(rig->tpState); // the entry steps ran in the frame of the press
    EXPECT_TRUE(rig->tpPressState);
    step(2);
    release();
    EXPECT_TRUE(rig->thirdPersonActive);
    EXPECT_FALSE(rig->tpSwitching);
    EXPECT_FALSE(rig->rotating);
}

TEST_F(Toggle, HoldingPastAFifthOfASecondOrbitsFreelyUntilRelease) {
    for (const char* mode : {"from first person", "in third person"}) {
        SCOPED_TRACE(mode);
        press(3); // held 0.1875 s
        EXPECT_FALSE(rig->rotating);
        step(); // 0.25 s
        EXPECT_TRUE(rig->rotating);
        release();
        EXPECT_FALSE(rig->rotating);
        EXPECT_TRUE(rig->thirdPersonActive);
        EXPECT_FALSE(rig->tpSwitching);
    }
}

TEST_F(Toggle, TapInThirdPersonGlidesBackIgnoringTapsZoomAndWalls) {
    tap();
    step(40);
    ASSERT_FLOAT_EQ(rig->smoothedDistance, 5);
    look->yawAngle = 30;
    look->pitchAngle = 10;
    look->recoilPitch = 2;
    step();
    casts.calls = 0;

    tap(); // the press frame is a plain third-person frame, the release starts the glide
    EXPECT_EQ(casts.calls, 1);
    EXPECT_TRUE(rig->tpSwitching);
    EXPECT_FLOAT_EQ(rig->smoothedDistance, 5); // eased toward the zoom of before
    EXPECT_FLOAT_EQ(rig->zoomDistance, 0.65f);
    EXPECT_FLOAT_EQ(rig->offsetAmt.y, 1.27f * 0.375f);

    // From here each frame keeps 1 - dt x 9 = 0.4375 of the gap to 0.65.
    touch->set_axis("Mouse Scroll Wheel", 1);
    press();
    EXPECT_NEAR(rig->smoothedDistance, 2.553125f, 1e-5f);
    release();
    EXPECT_NEAR(rig->smoothedDistance, 1.482617f, 1e-5f);
    EXPECT_TRUE(rig->thirdPersonActive);
    EXPECT_TRUE(rig->tpSwitching);
    EXPECT_FLOAT_EQ(rig->zoomDistance, 0.65f);
    step();
    EXPECT_NEAR(rig->smoothedDistance, 1.014270f, 1e-5f);
    EXPECT_TRUE(rig->thirdPersonActive);
    step(); // 0.809368, below 0.85: the glide ends and this frame places at distance 0
    EXPECT_FALSE(rig->thirdPersonActive);
    EXPECT_FALSE(rig->tpSwitching);
    EXPECT_TRUE(rig->tpState);
    EXPECT_EQ(rig->smoothedDistance, 0.0f);
    EXPECT_EQ(rig->currentDistance, 0.0f);
    EXPECT_EQ(rig->targetDistance, 0.0f);
    EXPECT_EQ(rig->zoomDistance, 0.0f);
    // Five glide frames of 0.375 toward 1.27: 1.27 x (1 - 0.625^5).
    expect_near(cam->position(), {2, 1.148884f, 3});
    EXPECT_EQ(casts.calls, 1);
}

TEST_F(Toggle, ReturnStepsHandTheViewBackToTheLookController) {
    tap();
    step(10);
    look->yawAngle = 30;
    look->pitchAngle = 10;
    look->recoilPitch = 2;
    look->recoilYaw = 1;
    look->yawDelta = 1;
    look->yawRotation = look->pitchRotation = look->baseRotation = euler_to_quat({0, 45, 0});
    sway->sideOffset = 0.1f;
    sway->raiseOffset = 0.2f;
    body->firstPersonMesh = MeshDisplay::Hidden; // as the body shows itself in third person
    body->fullBodyMesh = body->bodyWeaponMesh = MeshDisplay::Drawn;
    EXPECT_FALSE(sway->enabled());
    tap();
    for (int i = 0; i < 20 && rig->thirdPersonActive; ++i) step();
    ASSERT_FALSE(rig->thirdPersonActive);
    ASSERT_TRUE(rig->tpState);
    int casts_before = casts.calls;

    step();
    EXPECT_FALSE(rig->tpState);
    EXPECT_EQ(look->lastMovedTime, now());
    EXPECT_TRUE(look->enabled());
    EXPECT_FALSE(look->orbitMode);
    EXPECT_FLOAT_EQ(look->yawAngle, 30);
    EXPECT_FLOAT_EQ(look->pitchAngle, 12); // the orbit's pitch, recoil included
    EXPECT_EQ(look->recoilPitch, 0.0f);
    EXPECT_EQ(look->recoilYaw, 0.0f);
    EXPECT_EQ(look->yawDelta, 0.0f);
    for (glm::quat q : {look->yawRotation, look->pitchRotation, look->baseRotation})
        expect_same_rotation(q, glm::quat(1, 0, 0, 0));
    expect_same_rotation(pivot->rotation(), euler_to_quat({-12, 30, 0}));
    expect_same_rotation(cam->rotation(), pivot->rotation());
    expect_near(pivot->position(), {2, 0, 3});
    expect_near(cam->position(), {2, 0, 3});
    EXPECT_TRUE(sway->enabled());
    EXPECT_EQ(sway->sideOffset, 0.0f);
    EXPECT_EQ(sway->raiseOffset, 0.0f);
    EXPECT_EQ(body->firstPersonMesh, MeshDisplay::Drawn);
    EXPECT_EQ(body->fullBodyMesh, MeshDisplay::ShadowsOnly);
    EXPECT_EQ(body->bodyWeaponMesh, MeshDisplay::ShadowsOnly);
    step(10);
    EXPECT_EQ(casts.calls, casts_before); // first person sweeps nothing
}

TEST_F(Toggle, PressInTheReturningFrameSkipsTheEntrySteps) {
    tap();
    step(10);
    tap();
    for (int i = 0; i < 20 && rig->thirdPersonActive; ++i) step();
    ASSERT_TRUE(rig->tpState);
    float entered = look->lastMovedTime;
    press();
    EXPECT_TRUE(rig->thirdPersonActive);
    EXPECT_TRUE(rig->tpState);
    EXPECT_EQ(look->lastMovedTime, entered);
    EXPECT_FALSE(sway->enabled());          // never switched on again
    EXPECT_EQ(rig->smoothedDistance, 0.0f); // from distance 0, and the zoom at its nearest
    EXPECT_FLOAT_EQ(rig->zoomDistance, 1.45f);
}

TEST_F(Toggle, IgnoredWhileThirdPersonIsNotAllowed) {
    rig->allowThirdPerson = false;
    press(5);
    release();
    EXPECT_FALSE(rig->thirdPersonActive);
    EXPECT_FALSE(rig->rotating);
    EXPECT_EQ(rig->tpPressTime, 0.0f);
}

} // namespace
