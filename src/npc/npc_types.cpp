#include "npc/npc_types.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_npc_types() {}

} // namespace outpost
