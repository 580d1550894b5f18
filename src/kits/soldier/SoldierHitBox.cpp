/*
 * Passes a hit on a body part on to the soldier's health, scaled by the part's factor: with a
 * factor of 2, a hit of 10 takes 20.
 */
#include "kits/soldier/SoldierHitBox.h"

#include "platform/engine/reflect/describe.h"
#include "platform/engine/scene_object.h"

namespace outpost {

void SoldierHitBox::on_create() {
    if (!soldier) soldier = object().get_component_in_parent<SoldierHealth>();
}

void SoldierHitBox::ApplyDamage(float amount) {
    // Tried again at each hit while no soldier is known; without one the hit does nothing.
    if (!soldier) soldier = object().get_component_in_parent<SoldierHealth>();
    if (SoldierHealth* s = soldier.get()) s->ApplyDamage(amount * factor);
}

void SoldierHitBox::describe(Describe<SoldierHitBox>& d) {
    d.field("factor", &SoldierHitBox::factor)
        .field("soldier", &SoldierHitBox::soldier)
        .op("ApplyDamage", &SoldierHitBox::ApplyDamage);
}

} // namespace outpost
