#pragma once

namespace outpost {

// Registers the component types of this subsystem.
void register_npc_types();

} // namespace outpost
