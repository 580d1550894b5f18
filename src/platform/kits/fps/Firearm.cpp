/*
 * Describes the gun's firing time and silencer flag to the reflection layer.
 */
#include "platform/kits/fps/Firearm.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void Firearm::describe(Describe<Firearm>& d) {
    d.field("lastShotTime", &Firearm::lastShotTime).field("isSilenced", &Firearm::isSilenced);
}

} // namespace outpost
