#pragma once
#include <string>
#include <vector>

namespace outpost {

struct SceneData;

// Refuses a level scene that cannot be won: a level manager with no enemy groups, no wave
// spawner, or a wave spawner with no waves.
std::string check_level_scene(const SceneData& scene);

// Refuses a build list without the menu at index 1, where the splash hands over to it.
std::string check_menu_index(const std::vector<std::string>& names);

} // namespace outpost
