#pragma once

namespace outpost {

// Registers the component types of the platform's anim layer.
void register_anim_types();

} // namespace outpost
