/*
 * Turns look input into yaw and pitch and those into the pivot's rotation. Each frame scales the
 * input, passes it through the aim assist for a thumb, adds it to the angles, wears the recoil
 * down, and then builds the rotation. Recoil is kept apart from the angles, so the aim returns by
 * itself to where the player left it.
 */
#include "kits/fps/LookController.h"

#include <algorithm>
#include <cmath>

#include "kits/fps/PlayerCharacter.h"
#include "kits/fps/PlayerInput.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/math/angles.h"
#include "platform/math/euler.h"
#include "platform/math/move_towards.h"

namespace outpost {

glm::quat LookController::view_rotation() {
    yawRotation = euler_to_quat({0, yawAngle + recoilYaw, 0});
    // The sign is turned because pitchAngle is positive upward, while a positive turn about x tips
    // the view down. Recoil is added after the limits were applied, so a pitch of 80 with a kick
    // of 0.6 gives 80.6.
    pitchRotation = euler_to_quat({-(pitchAngle + recoilPitch), 0, 0});
    return baseRotation * yawRotation * pitchRotation;
}

void LookController::on_start() {
    if (!input) input = world().find_component<PlayerInput>(true);
    // A pivot that the scene turned otherwise than the angles say starts where it was turned
    // (a player placed facing some way).
    glm::quat now = transform().rotation();
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    // The bound allows a difference of about half a degree.
    if (std::fabs(glm::dot(now, view_rotation())) < 0.99999f) {
        glm::vec3 e = quat_to_euler(glm::inverse(baseRotation) * now);
        yawAngle = e.y;
        // Brings the angle into the signed half turn before the sign changes: an x of 350 becomes
        // -10, a pitch of 10 upward.
        pitchAngle = -delta_angle(0, e.x);
        recoilPitch = recoilYaw = 0;
    }
}

void LookController::on_frame() {
    float dt = world().time().delta;
    float before = yawAngle;
    if (PlayerInput* in = input.get()) {
        float s = zoomed ? zoomSensitivity * in->aimDownSights : sensitivity;
        glm::vec2 turn{in->lookX * s, in->lookY * s};
        if (in->aimAssist > 0 && in->thumbLook && !orbitMode)
            turn = assisted(*in, turn, dt);
        else
            assist.slowed = assist.pulled = false;
        // Only what the input adds is wrapped and held within the limits.
        if (turn.x != 0) yawAngle = repeat(yawAngle + turn.x, 360);
        // An angle set from outside beyond the limits therefore stands until the player next looks
        // up or down.
        if (turn.y != 0) pitchAngle = std::clamp(pitchAngle + turn.y, minPitch, maxPitch);
    }
    // Measured the short way round, so a yaw going from 359 to 2 counts as 3 and not as -357.
    yawDelta = delta_angle(before, yawAngle);
    // Recoil eases back toward the aim, faster the bigger it is.
    float wear = 1 - std::exp(-recoilReturn * dt);
    // The exponential makes the wear independent of the frame rate: at a recoilReturn of 6, a
    // frame of 1/60 s takes off about 9.5 percent, and two such frames leave as much as one of
    // 1/30 s.
    recoilPitch -= recoilPitch * wear;
    recoilYaw -= recoilYaw * wear;
    if (std::fabs(recoilPitch) < 1e-4f) recoilPitch = 0;
    if (std::fabs(recoilYaw) < 1e-4f) recoilYaw = 0;

    // Built in orbit mode too, since the call also refreshes yawRotation and pitchRotation; only
    // the pivot is left alone then.
    glm::quat view = view_rotation();
    if (!orbitMode) transform().set_rotation(view);
}

// The player is looked for on the input's own object; without it or its view the turn comes back
// unchanged. Moving or firing counts as engaged as well as looking.
glm::vec2 LookController::assisted(const PlayerInput& in, glm::vec2 turn, float dt) {
    const PlayerCharacter* player = in.get_component<PlayerCharacter>();
    const Transform* view = player ? player->viewCamera.get() : nullptr;
    if (!view) return turn;
    bool engaged =
        in.lookX != 0 || in.lookY != 0 || in.moveAxisX != 0 || in.moveAxisY != 0 || in.fireHeld;
    return assist.apply(world(), in.transform().root(), view->position(), view->forward(),
                        in.aimAssist, turn, engaged, dt);
}

void LookController::AddRecoil(float pitch, float yaw) {
    recoilPitch += pitch;
    recoilYaw += yaw;
}

void LookController::describe(Describe<LookController>& d) {
    d.field("yawAngle", &LookController::yawAngle)
        .field("pitchAngle", &LookController::pitchAngle)
        .field("recoilPitch", &LookController::recoilPitch)
        .field("recoilYaw", &LookController::recoilYaw)
        .field("yawDelta", &LookController::yawDelta)
        .field("yawRotation", &LookController::yawRotation)
        .field("pitchRotation", &LookController::pitchRotation)
        .field("baseRotation", &LookController::baseRotation)
        .field("lastMovedTime", &LookController::lastMovedTime)
        .field("orbitMode", &LookController::orbitMode)
        .field("idleOrbit", &LookController::idleOrbit)
        .field("input", &LookController::input)
        .field("sensitivity", &LookController::sensitivity)
        .field("zoomSensitivity", &LookController::zoomSensitivity)
        .field("minPitch", &LookController::minPitch)
        .field("maxPitch", &LookController::maxPitch)
        .field("recoilReturn", &LookController::recoilReturn)
        .field("zoomed", &LookController::zoomed)
        .op("AddRecoil", &LookController::AddRecoil);
}

} // namespace outpost
