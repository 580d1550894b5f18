#pragma once
#include <span>

#include <glm/glm.hpp>

namespace outpost {
class NavWorld;
class SceneObject;
class World;
} // namespace outpost

namespace outpost::bot {

class FoeSight;

// A place to hide: a point of the navigation mesh near `from` where something solid stands
// between each threat's eyes and a crouching player's head. The nearest such point within
// a few metres wins; false when there is none.
bool find_cover(World& w, NavWorld& nav, FoeSight& sight, const SceneObject& player, glm::vec3 from,
                std::span<const glm::vec3> threat_eyes, glm::vec3& out);

} // namespace outpost::bot
