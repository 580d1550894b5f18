/*
 * Adds the AI component to the type registry as "AI".
 */
#include "npc/npc_types.h"

#include "npc/AI.h"
#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_npc_types() {
    registry().add<AI>("AI");
}

} // namespace outpost
