#pragma once

namespace outpost {

// Registers the component types of this subsystem.
void register_flow_types();

} // namespace outpost
