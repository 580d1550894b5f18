#pragma once
// A loaded camera scene (data/scenes/CameraTest.json) with every part of the rig at hand.
#include <gtest/gtest.h>

#include "camera/CameraControl.h"
#include "platform/engine/world.h"
#include "platform/math/euler.h"
#include "support/world_fixture.h"

namespace outpost::testing {

// Stands in for the physics in the line-of-sight sweep: counts the sweeps, keeps the last
// one, and reports a wall at a set distance while there is one.
struct CastRecorder {
    int calls = 0;
    SphereCast last;
    bool wall = false;
    float wall_distance = 0;

    SightCastFn fn() {
        return [this](const SphereCast& c, float& hit_distance) {
            ++calls;
            last = c;
            if (wall) hit_distance = wall_distance;
            return wall;
        };
    }
};

class CameraRig : public WorldTest {
protected:
    // Frames of 1/16 s keep game time exact in a float, so thresholds fall on known frames.
    static constexpr double kDt = 1.0 / 16.0;

    CameraRig() {
        EXPECT_EQ(world().load_scene("CameraTest"), "");
        player = world().find("Player");
        pivot = &world().find("Pivot")->transform();
        cam = &world().find("Main Camera")->transform();
        weapons = world().find("Weapons");
        rig = cam->object().get_component<CameraControl>();
        character = player->get_component<PlayerCharacter>();
        motor = player->get_component<PlayerMotor>();
        aiming = player->get_component<AimingRig>();
        input = player->get_component<PlayerInput>();
        look = pivot->object().get_component<LookController>();
        body = world().find("Body")->get_component<BodyModel>();
        sway = weapons->get_component<WeaponSway>();
        inventory = weapons->get_component<WeaponInventory>();
        touch = world().find("Touch")->get_component<TouchInput>();
        clips = cam->object().get_component<ClipPlayer>();
        rig->set_sight_cast(casts.fn());
    }

    void step(int n = 1) { frames(n, kDt); }
    float now() { return world().time().time(); }

    // One frame with the toggle going down, then frames with it held.
    void press(int held_frames = 0) {
        input->cameraToggleDown = true;
        input->cameraToggleHeld = true;
        step();
        input->cameraToggleDown = false;
        step(held_frames);
    }
    void release(int frames_after = 1) {
        input->cameraToggleHeld = false;
        step(frames_after);
    }
    // A press and a release in the next frame: a tap.
    void tap() {
        press();
        release();
    }

    CastRecorder casts;
    SceneObject* player;
    Transform* pivot;
    Transform* cam;
    SceneObject* weapons;
    CameraControl* rig;
    PlayerCharacter* character;
    PlayerMotor* motor;
    AimingRig* aiming;
    PlayerInput* input;
    LookController* look;
    BodyModel* body;
    WeaponSway* sway;
    WeaponInventory* inventory;
    TouchInput* touch;
    ClipPlayer* clips;
};

inline void expect_near(glm::vec3 a, glm::vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Two rotations turn the axes the same way.
inline void expect_same_rotation(glm::quat a, glm::quat b, float tol = 1e-4f) {
    expect_near(a * glm::vec3(0, 0, 1), b * glm::vec3(0, 0, 1), tol);
    expect_near(a * glm::vec3(0, 1, 0), b * glm::vec3(0, 1, 0), tol);
}

} // namespace outpost::testing
