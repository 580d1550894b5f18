#pragma once
#include <string>

namespace outpost {

struct SceneData;

// Refuses a scene whose agents (its own objects and
// those of the prefabs it copies) are wider or taller than its crowd serves.
std::string check_nav_scene(const SceneData& scene);

} // namespace outpost
