/*
 * Eases the weapon root toward the aiming rig's side and raise values every frame and applies the
 * rig's dip at once, without easing. The offsets carry over between frames and are added to the
 * rest position taken at start, so the transform itself never accumulates drift.
 */
#include "kits/fps/WeaponSway.h"

#include <cmath>

#include "kits/fps/AimingRig.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

void WeaponSway::on_start() {
    if (!aiming) aiming = object().get_component_in_parent<AimingRig>();
    restPosition = transform().local_position();
}

void WeaponSway::on_frame() {
    AimingRig* rig = aiming.get();
    float dt = world().time().delta;
    if (!rig || !(dt > 0)) return;
    // At rate 12 and a frame of 1/60 s this is 1 - exp(-0.2), about 0.18 of the remaining gap, so
    // the easing keeps its speed at other frame rates.
    float k = 1 - std::exp(-followRate * dt);
    sideOffset += (rig->weaponSide - sideOffset) * k;
    raiseOffset += (rig->weaponRaise - raiseOffset) * k;
    transform().set_local_position(restPosition +
                                   glm::vec3(sideOffset, raiseOffset - rig->weaponDip, 0));
}

void WeaponSway::describe(Describe<WeaponSway>& d) {
    d.field("sideOffset", &WeaponSway::sideOffset)
        .field("raiseOffset", &WeaponSway::raiseOffset)
        .field("aiming", &WeaponSway::aiming)
        .field("followRate", &WeaponSway::followRate)
        .field("restPosition", &WeaponSway::restPosition);
}

} // namespace outpost
