/*
 * Adds this kit's components to the shared type registry, each under a text name equal to its
 * class name. The player commands are free functions and have no entry.
 */
#include "platform/kits/npc/npc_kit_types.h"

#include "platform/engine/reflect/describe.h"
#include "platform/kits/npc/CharacterBodyPart.h"
#include "platform/kits/npc/CharacterHealth.h"
#include "platform/kits/npc/FactionRegistry.h"
#include "platform/kits/npc/GuideTrigger.h"
#include "platform/kits/npc/NpcSpawnPoint.h"
#include "platform/kits/npc/NpcWeapon.h"
#include "platform/kits/npc/WaypointRoute.h"

namespace outpost {

void register_npc_kit_types() {
    Registry& r = registry();
    // A name passed here is separate from the C++ class name, so renaming a class does not change
    // it.
    r.add<WaypointRoute>("WaypointRoute");
    r.add<NpcWeapon>("NpcWeapon");
    r.add<CharacterHealth>("CharacterHealth");
    r.add<CharacterBodyPart>("CharacterBodyPart");
    r.add<FactionRegistry>("FactionRegistry");
    r.add<NpcSpawnPoint>("NpcSpawnPoint");
    r.add<GuideTrigger>("GuideTrigger");
}

} // namespace outpost
