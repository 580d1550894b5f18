#pragma once

namespace outpost {

// Registers what the window draws in 3D: shapes and the directional light.
void register_visual_types();

} // namespace outpost
