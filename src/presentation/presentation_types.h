#pragma once

namespace outpost {

// Registers the component types of this subsystem.
void register_presentation_types();

} // namespace outpost
