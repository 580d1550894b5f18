#pragma once

namespace outpost {

// Registers the component types of the platform's sdk layer.
void register_sdk_types();

} // namespace outpost
