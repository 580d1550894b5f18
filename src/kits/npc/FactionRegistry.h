#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace outpost {

class AI;
template <class T>
class Describe;

// Every agent of the scene, on the object named "NPC Manager": agents find their nearest
// enemy here, and the player sends the agents that follow him to a point.
class FactionRegistry : public Component {
public:
    std::vector<Ref<AI>> agentList;
    float lastFollowerOrderTime = -100; // game time of the last SendFollowersTo

    void RegisterAgent(Ref<AI> agent);
    void UnregisterAgent(Ref<AI> agent);
    // Points `asker` at the player or at the nearest hostile agent within `range`; leaves it
    // as it is when there is none. Sight is left to the agent's next test.
    void FindNearestHostile(Ref<SceneObject> askingObject, Ref<AI> asker, glm::vec3 position,
                            float range, int faction);
    // Sends the agents that follow the player (or were sent before) running to `point`.
    void SendFollowersTo(glm::vec3 point);

    // Whether an agent who may turn on the player (of any side but his) still stands.
    bool HostileToPlayerStands() const;

    // Whether an agent of faction `of` targets an agent of faction `other`.
    static bool IsHostile(int of, int other);

    static void describe(Describe<FactionRegistry>& d);
};

} // namespace outpost
