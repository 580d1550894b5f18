#pragma once

namespace outpost {

// Registers the component types of the platform's nav layer.
void register_nav_types();

} // namespace outpost
