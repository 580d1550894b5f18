#pragma once

namespace outpost {

// Registers the NPC side of the first-person-shooter kit.
void register_npc_kit_types();

} // namespace outpost
