#pragma once

namespace outpost {

// Registers every component type of the platform and of the game with the registry, once.
// Scene files, buttons, delayed calls and the console find types only after this.
void register_all_types();

} // namespace outpost
