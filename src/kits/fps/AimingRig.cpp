/*
 * Eases the weapon's sway toward a target taken from the look input, each frame. The target is
 * opposite to the turn and held to swayLimit, so with no input it is zero and the weapon settles
 * back.
 */
#include "kits/fps/AimingRig.h"

#include <algorithm>
#include <cmath>

#include "kits/fps/PlayerInput.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

void AimingRig::on_frame() {
    const PlayerInput* in = get_component<PlayerInput>();
    float dt = world().time().delta;
    // When game time stands still the sway keeps its last value.
    if (!in || !(dt > 0)) return;
    // The weapon lags behind the turn of the view, then settles back.
    float side = std::clamp(-in->lookX * swayPerLook, -swayLimit, swayLimit);
    // With the default settings a lookY of 8 gives -0.08, which is held to -0.05.
    float raise = std::clamp(-in->lookY * swayPerLook, -swayLimit, swayLimit);
    // The exponential makes the settling independent of the frame rate: at swaySmooth 10, a step
    // of 0.1 s covers about 63% of the way, as two steps of 0.05 s do.
    float k = 1 - std::exp(-swaySmooth * dt);
    weaponSide += (side - weaponSide) * k;
    weaponRaise += (raise - weaponRaise) * k;
}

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
        .field("weaponDip", &AimingRig::weaponDip)
        .field("swayPerLook", &AimingRig::swayPerLook)
        .field("swayLimit", &AimingRig::swayLimit)
        .field("swaySmooth", &AimingRig::swaySmooth);
}

} // namespace outpost
