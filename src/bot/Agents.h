#pragma once

#include <vector>

#include "platform/engine/ref.h"

namespace outpost {
class AI;
class FactionRegistry;
class SceneObject;
class World;
} // namespace outpost

namespace outpost::bot {

// The soldier agents as the player tells them apart: by their side's colour and whether
// they still stand.

// The agent an object is (its root carries the AI), or nullptr.
const AI* agent_of(const SceneObject& o);
bool agent_down(const AI& a);
// An agent of another side than the player's, still standing.
bool hostile_agent(const AI& a);
// A friend who would follow on the use action and does not follow yet.
bool recruitable_agent(const AI& a);

// The scene's agents, as the scene's registry lists them; looking through every object for
// them each frame would cost more than the rest of the bot. Finds the registry once a scene.
class AgentList {
public:
    void list(World& w, std::vector<AI*>& out);

private:
    Ref<FactionRegistry> registry_; // none again once its scene is gone
};

} // namespace outpost::bot
