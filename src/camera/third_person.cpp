// The third-person orbit: the toggle control, entering, the orbit with its zoom and line of
// sight, the glide back into the head and the return to first person.
#include <algorithm>

#include "camera/CameraControl.h"
#include "platform/engine/world.h"
#include "platform/math/euler.h"
#include "platform/math/interpolation.h"
#include "platform/math/smooth_damp.h"

namespace outpost {

namespace {
// In seconds, compared with the time passed to toggle_input.
constexpr float kTapTime = 0.2f; // a press released sooner is a tap; held longer, a free orbit
}

// Sorts one press of the toggle control into a switch of view or a free orbit. From first person
// the press switches at once. In third person a press at 5.0 released at 5.1 sets tpSwitching,
// while one held past 5.2 sets rotating, and its release merely ends the free orbit.
void CameraControl::toggle_input(Rig& r, float now) {
    if (r.input->cameraToggleDown) {
        tpPressTime = now;
        tpPressState = false;
        if (!thirdPersonActive) {
            thirdPersonActive = true;
            tpPressState = true; // the press itself switched: its release must not switch back
        }
    }
    if (r.input->cameraToggleHeld) {
        if (now > tpPressTime + kTapTime) rotating = true;
    } else {
        if (now < tpPressTime + kTapTime && !tpPressState) {
            if (!thirdPersonActive)
                thirdPersonActive = true;
            else
                tpSwitching = true;
        }
        // This branch runs on every frame without the control held; setting tpPressState below
        // makes a release count once.
        rotating = false;
        // A free orbit made while moving leaves rotated set, so that place_orbit can restore the
        // heading later.
        if (idleRotating) rotated = false;
        tpPressState = true;
    }
}

// Seeds the orbit from the pivot, so the first slerp in third_person starts at the present view
// instead of turning in from an old one. The distance starts near tpModeSwitchZoomDist, a little
// closer when sprinting, and eases out to half of maxZoom.
void CameraControl::enter_third_person(Rig& r, float now) {
    r.look->lastMovedTime = now;
    r.look->yawAngle = r.pivot->euler_angles().y;
    camRotation = r.pivot->rotation();
    currentDistance = 0;
    smoothedDistance = tpModeSwitchZoomDist - (r.motor->isSprinting ? 1.0f : 0.2f);
    zoomDistance = maxZoom * 0.5f;
    r.sway->set_enabled(false);
    tpState = true;
    if (!touch_) touch_ = world().find_component<TouchInput>();
}

// Runs one orbit frame in a fixed order: angles, eased distance and direction first, then the
// sight correction or the glide back, and last the placement, which uses all of them.
void CameraControl::third_person(Rig& r, float now, float dt, float sdt) {
    r.weapon->transform().set_rotation(r.camera->rotation());
    r.look->orbitMode = true;
    horizontal = r.look->yawAngle;
    // Recoil is added before the clamp, so a kick cannot push the view past the vertical limits.
    vertical = ClampAngle(r.look->pitchAngle + r.look->recoilPitch, verticalMin, verticalMax);
    horizontal = ClampAngle(horizontal, -360, 360);
    smoothedDistance = lerp(smoothedDistance, zoomDistance, sdt * 9);
    glm::vec3 up = r.player->transform().up();
    targetPos2 = camPos + up * offsetAmt.y * 1.25f;
    // Divided by the time scale so that the orbit turns as quickly in slow motion.
    float turn = sdt * 0.35f * 60 / world().time_scale();
    camRotation = slerp(camRotation, euler_to_quat({-vertical, horizontal, 0}), turn);
    // glide_back can leave the distance at zero; the previous direction is kept then, which avoids
    // a division by zero. Dividing the side offset by the distance cancels the multiplication in
    // place_orbit: offset 1 at distance 4 gives -0.25 * 4 = -1, as long as currentDistance is 0.
    if (smoothedDistance != 0)
        direction = camRotation * glm::vec3(-offsetAmt.x / smoothedDistance, 0, -1);

    if (tpSwitching) {
        glide_back(dt, sdt);
    } else {
        targetDistance = AdjustLineOfSight(targetPos2, direction);
        // Eases toward the corrected distance but is held to at most 0.5 beyond it, so a sudden
        // obstacle pulls the camera in at once. A target of -1.3 caps the value at -0.8 in the
        // same frame.
        currentDistance =
            std::min(targetDistance + 0.5f,
                     smooth_damp(currentDistance, targetDistance, distanceVelocity, 0.15f, dt));
        offsetAmt.x = lerp(offsetAmt.x, offset.x, sdt * 6);
        offsetAmt.y = lerp(offsetAmt.y, offset.y, sdt * 6);
        float zoom = touch_ ? touch_->axis("Mouse Scroll Wheel") : 0.0f;
        // A positive scroll moves closer: 0.1 takes 0.5 off the distance, within minZoom and
        // maxZoom.
        zoomDistance = std::max(minZoom, std::min(maxZoom, zoomDistance - 5 * zoom));
    }

    place_orbit(r, now);
    if (!r.motor->isMoving) {
        r.aiming->weaponSide = 0;
        r.aiming->weaponRaise = 0;
    }
}

// Draws the offsets and distance toward the head, without a sight test. third_person eases
// smoothedDistance toward the zoomDistance set here.
void CameraControl::glide_back(float dt, float sdt) {
    offsetAmt.x = lerp(offsetAmt.x, 0, sdt * 6);
    offsetAmt.y = lerp(offsetAmt.y, fpZoomHeadHeight, sdt * 6);
    zoomDistance = tpModeSwitchZoomDist;
    currentDistance = smooth_damp(currentDistance, 0, distanceVelocity, 0.075f, dt);
    // The ease only approaches its goal, so a margin of 0.2 ends the glide: with
    // tpModeSwitchZoomDist at 1 it finishes below 1.2. Clearing thirdPersonActive together with
    // tpSwitching keeps the glide from starting again.
    if (smoothedDistance < tpModeSwitchZoomDist + 0.2f) {
        smoothedDistance = 0;
        currentDistance = 0;
        targetDistance = 0;
        zoomDistance = 0;
        thirdPersonActive = false;
        tpSwitching = false;
    }
}

// Moves the pivot while the player acts and the camera alone while he idles or orbits freely.
// angleState remembers which of them was placed last, so each hand-over runs once per change.
void CameraControl::place_orbit(Rig& r, float now) {
    const PlayerInput& in = *r.input;
    bool moving = in.moveAxisX != 0 || in.moveAxisY != 0;
    bool active =
        !rotating && (moving || in.fireHeld || in.grenadeHeld ||
                      (r.inventory && r.inventory->offhandThrowing) || r.character->isZoomed);
    Transform* placed;
    if (active) {
        if (!angleState) {
            // The free orbit turned the look yaw while the player was moving; taking the yaw back
            // from the pivot keeps his earlier heading.
            if (rotated) {
                r.look->yawAngle = r.pivot->euler_angles().y;
                rotated = false;
            }
            r.camera->set_position_and_rotation(r.pivot->position(), r.pivot->rotation());
            r.body->viewSwitchTime = now;
            angleState = true;
        }
        idleRotating = false;
        r.look->idleOrbit = false;
        r.pivot->set_rotation(camRotation);
        placed = r.pivot;
    } else {
        if (angleState) {
            // The pivot takes over the camera's rotation once, before the camera starts to turn by
            // itself.
            r.pivot->set_rotation(r.camera->rotation());
            angleState = false;
        }
        if (rotating && moving) {
            idleRotating = false;
            rotated = true;
        } else {
            idleRotating = true;
        }
        r.look->idleOrbit = true;
        r.camera->set_rotation(camRotation);
        placed = r.camera;
    }
    glm::vec3 up = r.player->transform().up();
    // currentDistance is zero or negative when settled, so it shortens the zoom: 4 with -1.3
    // places the view 2.7 away.
    placed->set_position(camPos + direction * (currentDistance + smoothedDistance) +
                         up * offsetAmt.y);
}

// Carries the orbit's last angles into the look controller, so that first person continues in the
// same direction, and restores the meshes and weapon sway.
void CameraControl::return_to_first_person(Rig& r, float now) {
    LookController& look = *r.look;
    look.lastMovedTime = now;
    // Off while the rig turns the pivot under it, on again before its angles are reset.
    look.set_enabled(false);
    r.pivot->set_rotation(euler_to_quat({-vertical, horizontal, 0}));
    r.camera->set_rotation(r.pivot->rotation());
    look.set_enabled(true);
    look.yawAngle = horizontal;
    look.pitchAngle = vertical;
    look.yawDelta = 0;
    // vertical already contains the recoil; leaving it here would count it twice.
    look.recoilPitch = 0;
    look.recoilYaw = 0;
    glm::quat level = euler_to_quat({0, 0, 0});
    look.yawRotation = level;
    look.pitchRotation = level;
    look.baseRotation = level;
    r.sway->set_enabled(true);
    r.sway->sideOffset = 0;
    r.sway->raiseOffset = 0;
    r.body->firstPersonMesh = MeshDisplay::Drawn;
    r.body->fullBodyMesh = MeshDisplay::ShadowsOnly;
    r.body->bodyWeaponMesh = MeshDisplay::ShadowsOnly;
    tpState = false;
}

// Returns a correction to the zoom distance, not a distance: 0 with a clear view, otherwise how
// far to come in. With zoom 4, a hit at 2.5 and padding 0.2 it gives -1.3.
float CameraControl::AdjustLineOfSight(glm::vec3 target, glm::vec3 dir) {
    SphereCast cast{target, sphereSizeTpCol, dir, zoomDistance, clipMask};
    float hit = 0;
    // A sweep set in sight_cast_ takes the place of the physics one.
    bool blocked = sight_cast_ ? sight_cast_(cast, hit) : cast_through_physics(world(), cast, hit);
    return blocked ? hit - zoomDistance + rayTestPadding : 0.0f;
}

} // namespace outpost
