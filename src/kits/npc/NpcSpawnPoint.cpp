/*
 * Makes agents from a prefab over time while holding the living and the total to set limits. The
 * frame step checks time, crowd and total, then calls SpawnNow, which hands the agent its orders
 * and starts it. A dying agent reports back through NpcDied, which frees its place and may delay
 * the next spawn.
 */
#include "kits/npc/NpcSpawnPoint.h"

#include <algorithm>

#include "npc/AI.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "kits/npc/WaypointRoute.h"

namespace outpost {

void NpcSpawnPoint::on_start() {
    nextSpawnTime = world().time().time() + startDelay;
    // Room for its crowd at its largest, so that spawning in play does not grow the list.
    NpcList.reserve(static_cast<size_t>(std::clamp(maxActive, 0, kListedAtMost)));
}

void NpcSpawnPoint::on_frame() {
    // Agents destroyed without a call to NpcDied leave the list here, and their places open with
    // no extra delay.
    std::erase_if(NpcList, [](const Ref<AI>& a) { return !a; });
    if (world().time().time() < nextSpawnTime) return;
    if (static_cast<int>(NpcList.size()) >= maxActive) return;
    // A total of zero or less means no limit.
    if (totalSpawns > 0 && spawnCount >= totalSpawns) return;
    // Must come before SpawnNow, which on failure overwrites the time with 1e30 to stop further
    // attempts; in the other order a broken spawner would try again after each delay.
    nextSpawnTime = world().time().time() + spawnDelay;
    SpawnNow();
}

// Checks neither the time nor the limits, so a direct call can go past maxActive or totalSpawns,
// though its agent counts toward both.
AI* NpcSpawnPoint::SpawnNow() {
    if (!NPCPrefab) {
        world().log().write("error: NpcSpawnPoint on '" + object().path() + "': no NPCPrefab");
        nextSpawnTime = 1e30f; // it cannot make anything; stop asking
        return nullptr;
    }
    // The agent sets itself up and spawns once as it is created, not yet `spawned`.
    SceneObject* o =
        world().instantiate(*NPCPrefab.get(), transform().position(), transform().rotation());
    AI* ai = o ? o->get_component_in_children<AI>() : nullptr;
    if (!ai) {
        world().log().write("error: NpcSpawnPoint on '" + object().path() + "': prefab '" +
                            NPCPrefab->name + "' holds no AI");
        nextSpawnTime = 1e30f;
        return nullptr;
    }
    ++spawnCount;
    NpcList.push_back(ai);
    ai->NpcSpawnPointComponent = this;
    // Only switches hunting on; a prefab already set to hunt stays a hunter when this is false.
    if (huntPlayer) ai->huntPlayer = true;
    ai->spawned = true;
    ai->waypointRoute = waypointRoute;
    ai->firstWaypoint = firstWaypoint;
    ai->walkOnPatrol = false;
    ai->standWatch = false;
    // Spawns the agent again, this time with `spawned`, its route and its first waypoint set, so
    // the assignments above have to come first.
    ai->SpawnNPC();
    return ai;
}

void NpcSpawnPoint::NpcDied(AI* agent) {
    std::erase_if(NpcList, [agent](const Ref<AI>& a) { return !a || a.get() == agent; });
    // Takes the later time, so a death never brings a spawn forward and the 1e30 of a stopped
    // spawner survives. With spawnDelay 10, a death at 50 moves a time of 45 to 60 but leaves 70
    // alone.
    nextSpawnTime = std::max(nextSpawnTime, world().time().time() + spawnDelay);
}

void NpcSpawnPoint::describe(Describe<NpcSpawnPoint>& d) {
    d.field("NPCPrefab", &NpcSpawnPoint::NPCPrefab)
        .field("huntPlayer", &NpcSpawnPoint::huntPlayer)
        .field("waypointRoute", &NpcSpawnPoint::waypointRoute)
        .field("firstWaypoint", &NpcSpawnPoint::firstWaypoint)
        .field("maxActive", &NpcSpawnPoint::maxActive)
        .field("totalSpawns", &NpcSpawnPoint::totalSpawns)
        .field("startDelay", &NpcSpawnPoint::startDelay)
        .field("spawnDelay", &NpcSpawnPoint::spawnDelay)
        .field("NpcList", &NpcSpawnPoint::NpcList)
        .field("spawnCount", &NpcSpawnPoint::spawnCount)
        .field("nextSpawnTime", &NpcSpawnPoint::nextSpawnTime)
        .op("SpawnNow", &NpcSpawnPoint::SpawnNowOp);
}

} // namespace outpost
