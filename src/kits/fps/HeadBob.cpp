/*
 * Moves the camera rig's origin and tilt with the player's steps. The motor's state drives a
 * strength that fades between 0 and 1 and a phase that runs only while walking, and both feed
 * sines written to the rig each frame.
 */
#include "kits/fps/HeadBob.h"

#include <cmath>

#include "camera/CameraControl.h"
#include "kits/fps/PlayerMotor.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/math/move_towards.h"

namespace outpost {

void HeadBob::on_start() {
    SceneObject* cam = world().main_camera();
    rig_ = cam ? cam->get_component<CameraControl>() : nullptr;
}

void HeadBob::on_frame() {
    CameraControl* rig = rig_.get();
    const PlayerMotor* motor = get_component<PlayerMotor>();
    if (!rig || !motor) return;
    float dt = world().time().delta;
    bool walking = motor->isMoving && motor->grounded;
    // At a fadeRate of 6 a full fade takes a sixth of a second. The phase holds still meanwhile,
    // so a stopping bob shrinks from where it was.
    strength = move_towards(strength, walking ? 1.0f : 0.0f, fadeRate * dt);
    if (walking) {
        float rate = motor->isSprinting ? sprintBobRate : walkBobRate;
        // One step is half a cycle of the side sway and a whole one of the rise and fall.
        phase = std::fmod(phase + dt * rate * 3.14159265f, 2 * 3.14159265f);
    }
    // Both sines repeat after 2 pi, so wrapping the phase there causes no jump.
    float side = std::sin(phase), up = std::sin(2 * phase);
    rig->dampOriginX = strength * bobSide * side;
    // The eye height is outside the strength, so the stance keeps its height when the bob has
    // faded out.
    rig->dampOriginY = motor->eyeHeight + strength * bobHeight * up;
    rig->bobAngles = {strength * bobPitch * up, 0, strength * bobRoll * side};
}

void HeadBob::describe(Describe<HeadBob>& d) {
    d.field("walkBobRate", &HeadBob::walkBobRate)
        .field("sprintBobRate", &HeadBob::sprintBobRate)
        .field("bobHeight", &HeadBob::bobHeight)
        .field("bobSide", &HeadBob::bobSide)
        .field("bobPitch", &HeadBob::bobPitch)
        .field("bobRoll", &HeadBob::bobRoll)
        .field("fadeRate", &HeadBob::fadeRate)
        .field("phase", &HeadBob::phase)
        .field("strength", &HeadBob::strength);
}

} // namespace outpost
