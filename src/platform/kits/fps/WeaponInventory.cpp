#include "platform/kits/fps/WeaponInventory.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void WeaponInventory::describe(Describe<WeaponInventory>& d) {
    d.field("offhandThrowing", &WeaponInventory::offhandThrowing);
}

} // namespace outpost
