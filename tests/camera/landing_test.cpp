// The dip passed to the weapon after each landing, and the frame gate that pauses the rest.
#include "camera_rig.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

constexpr double kFine = 1.0 / 32.0; // half of 0.35 s falls between two frames

class Landing : public CameraRig {
protected:
    // In the air long enough for the start-up dip and the relocation window to be over.
    Landing() {
        motor->fallDistance = 2;
        frames(32, kFine);
        EXPECT_FALSE(rig->landState);
        EXPECT_EQ(rig->landValue, 0.0f);
    }
};

// landValue after each frame from the landing on, at 1/32 s frames: 20 x dt = 0.625 down
// while at most 0.175 s have passed, up while less than 0.35 s have, then 0.
constexpr float kDip[] = {0,       -0.625f, -1.25f,  -1.875f, -2.5f,  -3.125f, -2.5f,
                          -1.875f, -1.25f,  -0.625f, 0,       0.625f, 0};

TEST_F(Landing, DipValuesAfterALanding) {
    for (bool aiming_through_sights : {false, true}) {
        SCOPED_TRACE(aiming_through_sights ? "aiming" : "from the hip");
        character->isZoomed = aiming_through_sights;
        float depth = aiming_through_sights ? 192 : 96;
        motor->fallDistance = 0;
        for (size_t k = 0; k < std::size(kDip); ++k) {
            frames(1, kFine);
            if (k == 0) {
                EXPECT_EQ(rig->landStartTime, now());
            }
            EXPECT_FLOAT_EQ(rig->landValue, kDip[k]) << "frame " << k;
            EXPECT_FLOAT_EQ(aiming->weaponDip, kDip[k] / depth) << "frame " << k;
        }
        EXPECT_TRUE(rig->landState);
        motor->fallDistance = 2; // up again for the next landing
        frames(1, kFine);
        EXPECT_FALSE(rig->landState);
    }
}

TEST_F(Landing, LandStateClearsOnlyInTheAirAndAfterTheDip) {
    motor->fallDistance = 0;
    frames(1, kFine);
    ASSERT_TRUE(rig->landState);
    motor->isJumping = true; // a jump counts as in the air
    frames(10, kFine);       // 10/32 s since the landing, less than 0.35
    EXPECT_TRUE(rig->landState);
    frames(1, kFine); // 11/32
    EXPECT_TRUE(rig->landState);
    frames(1, kFine); // 12/32 = 0.375
    EXPECT_FALSE(rig->landState);
}

TEST_F(Landing, PausedGameFreezesTheCameraButNotTheLandingStep) {
    motor->fallDistance = 0;
    frames(3, kFine); // the landing and two frames of dip
    ASSERT_FLOAT_EQ(rig->landValue, -1.25f);
    glm::vec3 seen = cam->position();
    glm::quat turned = cam->rotation();

    world().set_time_scale(0);
    player->transform().set_position({9, 0, 9});
    motor->leanAmount = 1;
    input->cameraToggleDown = input->cameraToggleHeld = true;
    aiming->weaponDip = 5;
    frames(5, kFine);
    EXPECT_EQ(cam->position(), seen);
    EXPECT_EQ(cam->rotation(), turned);
    EXPECT_FALSE(rig->thirdPersonActive);
    EXPECT_FLOAT_EQ(rig->landValue, -1.25f);         // dt is 0: the dip holds
    EXPECT_FLOAT_EQ(aiming->weaponDip, -1.25f / 96); // but is written every frame

    // A landing while paused is still registered.
    motor->fallDistance = 2;
    frames(1, kFine);
    EXPECT_TRUE(rig->landState); // too soon after the last landing to clear
    rig->landStartTime = now() - 1;
    rig->landValue = -2;
    frames(1, kFine);
    EXPECT_FALSE(rig->landState);
    EXPECT_EQ(rig->landValue, 0.0f);
    motor->fallDistance = 0;
    frames(1, kFine);
    EXPECT_TRUE(rig->landState);
    EXPECT_EQ(rig->landStartTime, now());
}

TEST_F(Landing, FrameOfNoLengthMovesNothing) {
    glm::vec3 seen = cam->position();
    player->transform().set_position({9, 0, 9});
    frames(1, 0.0);
    EXPECT_EQ(cam->position(), seen);
    frames(1, kFine);
    EXPECT_NE(cam->position(), seen);
}

} // namespace
