#pragma once

namespace outpost {

// Registers the component types of this subsystem.
void register_camera_types();

} // namespace outpost
