#pragma once
#include <glm/glm.hpp>

namespace outpost {

class AI;
class SceneObject;
class World;

// What the player's use action does with agents.

// The agent a use ray hit (the object itself, or a body part of it) when the player may
// command it: on his side, open to orders, enabled. Otherwise none.
AI* commandable_agent(SceneObject* hit);

// The use action's order to such an agent: follow, or stay.
void order_agent(AI& agent);

// Sends the agents that follow the player to where a 500-unit ray along the view meets the
// level (layers 0 and 10), at most once per half second. True when it sent them.
bool send_followers(World& world, glm::vec3 origin, glm::vec3 direction);

} // namespace outpost
