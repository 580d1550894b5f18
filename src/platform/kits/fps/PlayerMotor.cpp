#include "platform/kits/fps/PlayerMotor.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void PlayerMotor::describe(Describe<PlayerMotor>& d) {
    d.field("bodyObject", &PlayerMotor::bodyObject)
        .field("rootObject", &PlayerMotor::rootObject)
        .field("leanOffset", &PlayerMotor::leanOffset)
        .field("leanAmount", &PlayerMotor::leanAmount)
        .field("strafeInput", &PlayerMotor::strafeInput)
        .field("isSprinting", &PlayerMotor::isSprinting)
        .field("isMoving", &PlayerMotor::isMoving)
        .field("fallDistance", &PlayerMotor::fallDistance)
        .field("isJumping", &PlayerMotor::isJumping);
}

} // namespace outpost
