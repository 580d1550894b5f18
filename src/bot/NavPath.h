#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace outpost {
class NavWorld;
}

namespace outpost::bot {

// The corners of the shortest walk over the navigation mesh between two points, the start
// first and the end last. Empty when either point is off the mesh or no walk joins them
// (a partial walk toward an unreachable point still counts: it ends as near as it gets).
// `corners` keeps its capacity, so a pilot that asks every half second allocates nothing.
bool walk_corners(NavWorld& nav, glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners);

} // namespace outpost::bot
