#pragma once
#include <string>

namespace outpost {

struct SceneData;

// Refuses a level scene that cannot be won: a level manager with no enemy groups, no wave
// spawner, or a wave spawner with no waves.
std::string check_level_scene(const SceneData& scene);

} // namespace outpost
