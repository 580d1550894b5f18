/*
 * Looks up the WeaponInventory on the object tagged "gun" once, at start; the reference stays
 * empty when no object has that tag.
 */
#include "flow/WeaponController.h"

#include "kits/fps/WeaponInventory.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

void WeaponController::on_start() {
    SceneObject* gun = world().find_with_tag("gun");
    Weapon = gun ? gun->get_component<WeaponInventory>() : nullptr;
}

void WeaponController::describe(Describe<WeaponController>& d) {
    d.field("Weapon", &WeaponController::Weapon);
}

} // namespace outpost
