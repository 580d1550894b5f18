#pragma once

namespace outpost {

// Registers the component types of the platform's kits layer.
void register_kits_types();

} // namespace outpost
