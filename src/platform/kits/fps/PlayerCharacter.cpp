/*
 * Lists the character's state for reflection, with its weapon root and inventory described as Ref
 * members.
 */
#include "platform/kits/fps/PlayerCharacter.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void PlayerCharacter::describe(Describe<PlayerCharacter>& d) {
    d.field("weaponRoot", &PlayerCharacter::weaponRoot)
        .field("detachedFromRoot", &PlayerCharacter::detachedFromRoot)
        .field("isZoomed", &PlayerCharacter::isZoomed)
        .field("inventory", &PlayerCharacter::inventory);
}

} // namespace outpost
