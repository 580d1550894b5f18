/*
 * Describes the two sway offsets, sideways and vertical, to the reflection layer.
 */
#include "platform/kits/fps/WeaponSway.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void WeaponSway::describe(Describe<WeaponSway>& d) {
    d.field("sideOffset", &WeaponSway::sideOffset).field("raiseOffset", &WeaponSway::raiseOffset);
}

} // namespace outpost
