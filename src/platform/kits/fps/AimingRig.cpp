/*
 * Lists the rig's roll and sway fields for the reflection layer.
 */
#include "platform/kits/fps/AimingRig.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

// Each text name is paired with a member by hand, so a field added or renamed in the class needs
// its entry changed here as well.
void AimingRig::describe(Describe<AimingRig>& d) {
    d.field("strafeRollSprint", &AimingRig::strafeRollSprint)
        .field("strafeRollWalk", &AimingRig::strafeRollWalk)
        .field("lookRollNormal", &AimingRig::lookRollNormal)
        .field("lookRollSlowMotion", &AimingRig::lookRollSlowMotion)
        .field("lookRollSwim", &AimingRig::lookRollSwim)
        .field("rollReturnRate", &AimingRig::rollReturnRate)
        .field("rollReturnRateSwim", &AimingRig::rollReturnRateSwim)
        .field("weaponSide", &AimingRig::weaponSide)
        .field("weaponRaise", &AimingRig::weaponRaise)
        .field("weaponDip", &AimingRig::weaponDip);
}

} // namespace outpost
