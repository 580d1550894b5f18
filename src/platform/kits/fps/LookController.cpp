/*
 * Lists the look angles, recoil, rotations and orbit flags for reflection.
 */
#include "platform/kits/fps/LookController.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

// Angles and quaternions are described as separate fields; nothing here derives one from the
// other, so setting an angle through its field alone leaves the rotations as they were.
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
        .field("idleOrbit", &LookController::idleOrbit);
}

} // namespace outpost
