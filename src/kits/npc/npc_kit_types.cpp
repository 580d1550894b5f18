/*
 * Adds the NPC component types to the shared type registry, each under a string that matches its
 * class name.
 */
#include "kits/npc/npc_kit_types.h"

#include "platform/engine/reflect/describe.h"
#include "kits/npc/CharacterBodyPart.h"
#include "kits/npc/CharacterHealth.h"
#include "kits/npc/FactionRegistry.h"
#include "kits/npc/GuideTrigger.h"
#include "kits/npc/NpcSpawnPoint.h"
#include "kits/npc/NpcWeapon.h"
#include "kits/npc/WaypointRoute.h"

namespace outpost {

void register_npc_kit_types() {
    Registry& r = registry();
    // The string is separate from the type, so renaming a class leaves its registered name as it
    // was.
    r.add<WaypointRoute>("WaypointRoute");
    r.add<NpcWeapon>("NpcWeapon");
    r.add<CharacterHealth>("CharacterHealth");
    r.add<CharacterBodyPart>("CharacterBodyPart");
    r.add<FactionRegistry>("FactionRegistry");
    r.add<NpcSpawnPoint>("NpcSpawnPoint");
    r.add<GuideTrigger>("GuideTrigger");
}

} // namespace outpost
