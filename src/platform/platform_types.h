#pragma once

namespace outpost {

// Registers the platform's own component types (UI, audio, video, camera, ...).
void register_platform_types();

} // namespace outpost
