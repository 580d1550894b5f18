/*
 * Describes the throwing flag and the Ref to the current firearm to the reflection layer.
 */
#include "platform/kits/fps/WeaponInventory.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void WeaponInventory::describe(Describe<WeaponInventory>& d) {
    d.field("offhandThrowing", &WeaponInventory::offhandThrowing)
        .field("currentFirearm", &WeaponInventory::currentFirearm);
}

} // namespace outpost
