#pragma once

namespace outpost {

// Registers the component types of this subsystem.
void register_ads_types();

} // namespace outpost
