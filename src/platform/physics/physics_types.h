#pragma once

namespace outpost {

// Registers the component types of the platform's physics layer.
void register_physics_types();

} // namespace outpost
