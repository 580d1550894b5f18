#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/prefab.h"

namespace outpost {

class AI;
class WaypointRoute;
template <class T>
class Describe;

// Makes agents from a prefab at its own place: up to `maxActive` alive at once, a new one
// `spawnDelay` seconds after the start or a death, `totalSpawns` in all (0: no end).
// Hunting points send theirs after the player; others give them a route to patrol.
class NpcSpawnPoint : public Component {
public:
    PrefabRef NPCPrefab;
    bool huntPlayer = false;
    Ref<WaypointRoute> waypointRoute;
    int firstWaypoint = 1;
    int maxActive = 1;
    int totalSpawns = 0;
    float startDelay = 0;
    float spawnDelay = 5;
    std::vector<Ref<AI>> NpcList; // its agents alive
    int spawnCount = 0;
    float nextSpawnTime = 0;

    // The most agents whose room in NpcList is made at the start; more grow the list.
    static constexpr int kListedAtMost = 1024;

    void on_start() override;
    void on_frame() override;

    // One agent now, whatever the limits; none when the prefab holds no agent.
    AI* SpawnNow();
    void SpawnNowOp() { SpawnNow(); }
    // Called by the agent's death handling.
    void NpcDied(AI* agent);

    static void describe(Describe<NpcSpawnPoint>& d);
};

} // namespace outpost
