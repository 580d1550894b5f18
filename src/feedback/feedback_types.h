#pragma once

namespace outpost {

// Registers the component types of this subsystem.
void register_feedback_types();

} // namespace outpost
