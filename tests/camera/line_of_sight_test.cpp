// Walls between the player and the orbiting camera pull it in at once; it eases back out.
#include "camera_rig.h"
#include "platform/physics/box_collider.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class LineOfSight : public CameraRig {
protected:
    LineOfSight() {
        rig->offset = {0, 1};
        rig->clipMask = LayerMask::of({8});
        step(20);
        EXPECT_EQ(casts.calls, 0); // first person sweeps nothing
        tap();
        step(40);
        EXPECT_EQ(casts.calls, 42); // one per third-person frame
    }
    float camera_distance() { return 3 - cam->position().z; } // the view looks along +z
};

TEST_F(LineOfSight, SweepStartsAboveTheEyePointAndReachesTheZoomDistance) {
    expect_near(casts.last.origin, {2, 1.25f, 3}); // 1.25 x the height offset up
    EXPECT_FLOAT_EQ(casts.last.radius, 0.3f);
    expect_near(casts.last.direction, {0, 0, -1});
    EXPECT_FLOAT_EQ(casts.last.max_distance, 5);
    EXPECT_EQ(casts.last.mask, LayerMask::of({8}));
    expect_near(cam->position(), {2, 1, -2});
}

TEST_F(LineOfSight, WallPullsTheCameraInWithinTheFrameAndItEasesOut) {
    casts.wall = true;
    casts.wall_distance = 2;
    step();
    // Correction 2 - 5 - 0.5 = -3.5; the smooth-damp has barely moved, so the bound
    // -3.5 + 0.5 puts the camera at the hit distance at once.
    EXPECT_FLOAT_EQ(rig->targetDistance, -3.5f);
    EXPECT_FLOAT_EQ(rig->currentDistance, -3);
    expect_near(cam->position(), {2, 1, 1});
    step(); // then the last half metre: this step would pass -3.5, so it stops there
    EXPECT_FLOAT_EQ(rig->currentDistance, -3.5f);
    EXPECT_NEAR(camera_distance(), 1.5f, 1e-4f);

    casts.wall = false;
    step();
    EXPECT_EQ(rig->targetDistance, 0.0f);
    // Smooth time 0.15 over 1/16 s from rest: k = 0.434279, -3.5 -> -2.786623.
    EXPECT_NEAR(rig->currentDistance, -2.786623f, 1e-4f);
    step();
    EXPECT_NEAR(rig->currentDistance, -1.760250f, 1e-4f);
    step(30);
    EXPECT_NEAR(rig->currentDistance, 0, 1e-3f);
    EXPECT_NEAR(camera_distance(), 5, 1e-3f);
}

TEST_F(LineOfSight, CorrectionIsTheHitDistanceBeyondTheZoomPlusThePadding) {
    rig->zoomDistance = 4;
    EXPECT_EQ(rig->AdjustLineOfSight({0, 0, 0}, {0, 0, 1}), 0.0f);
    casts.wall = true;
    casts.wall_distance = 3;
    EXPECT_FLOAT_EQ(rig->AdjustLineOfSight({0, 0, 0}, {0, 0, 1}), -1.5f);
    rig->rayTestPadding = 2;
    EXPECT_FLOAT_EQ(rig->AdjustLineOfSight({0, 0, 0}, {0, 0, 1}), 1);
}

} // namespace

namespace {

// The same with the world's physics doing the sweep against a real wall.
class LineOfSightThroughPhysics : public CameraRig {
protected:
    LineOfSightThroughPhysics() {
        rig->set_sight_cast(nullptr);
        rig->offset = {0, 1};
        rig->clipMask = LayerMask::of({8});
        step(20);
        tap();
        step(40);
        wall = world().create_object("Wall");
        wall->transform().set_position({2, 1, 0.5f}); // faces the sweep at z = 0.6
        auto* box = wall->add_component<BoxCollider>();
        box->size = {4, 4, 0.2f};
    }
    float camera_distance() { return 3 - cam->position().z; }
    SceneObject* wall;
};

TEST_F(LineOfSightThroughPhysics, WallOnAClipLayerPullsTheCameraInAndItEasesOut) {
    wall->set_layer(9); // not in the mask
    step();
    EXPECT_NEAR(camera_distance(), 5, 1e-4f);

    wall->set_layer(8);
    step();
    // The sphere of 0.3 touches the face at 2.1 m: correction 2.1 - 5 - 0.5 = -3.4, and the
    // camera sits at the touching point at once.
    EXPECT_NEAR(rig->targetDistance, -3.4f, 1e-3f);
    EXPECT_NEAR(camera_distance(), 2.1f, 1e-3f);
    step(); // the smooth-damp would pass -3.4 here and stops on it
    EXPECT_NEAR(camera_distance(), 1.6f, 1e-3f);

    wall->set_active(false);
    step();
    EXPECT_EQ(rig->targetDistance, 0.0f);
    // From rest at -3.4 with smooth time 0.15: -3.4 -> -2.706986.
    EXPECT_NEAR(camera_distance(), 5 - 2.706986f, 1e-3f);
    step(32);
    EXPECT_NEAR(camera_distance(), 5, 1e-3f);
}

} // namespace
