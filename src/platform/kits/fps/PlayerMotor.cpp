/*
 * Lists the motor's references, lean values and movement state for reflection.
 */
#include "platform/kits/fps/PlayerMotor.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

// Only ties text names to members and computes nothing: related fields such as leanOffset and
// leanAmount, or isCrouching and isProne, are separate entries that are not checked against each
// other here.
void PlayerMotor::describe(Describe<PlayerMotor>& d) {
    d.field("bodyCapsule", &PlayerMotor::bodyCapsule)
        .field("bodyObject", &PlayerMotor::bodyObject)
        .field("rootObject", &PlayerMotor::rootObject)
        .field("leanOffset", &PlayerMotor::leanOffset)
        .field("leanAmount", &PlayerMotor::leanAmount)
        .field("strafeInput", &PlayerMotor::strafeInput)
        .field("isSprinting", &PlayerMotor::isSprinting)
        .field("isMoving", &PlayerMotor::isMoving)
        .field("fallDistance", &PlayerMotor::fallDistance)
        .field("isJumping", &PlayerMotor::isJumping)
        .field("isCrouching", &PlayerMotor::isCrouching)
        .field("isProne", &PlayerMotor::isProne)
        .field("leanPoint", &PlayerMotor::leanPoint)
        .field("leanCollider", &PlayerMotor::leanCollider)
        .field("heldObjectDropTime", &PlayerMotor::heldObjectDropTime);
}

} // namespace outpost
