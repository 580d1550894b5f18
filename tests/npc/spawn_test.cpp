// Spawn points that make agents and take them back at their death, and guide triggers.
#include "npc_fixture.h"

#include "prefs/allocation_counter.h"

#include "kits/npc/GuideTrigger.h"
#include "kits/npc/NpcSpawnPoint.h"
#include "kits/npc/WaypointRoute.h"

namespace outpost::testing {
namespace {

// Runs spawn points that fill up to a limit, wait between spawns and stop at a total, and a
// trigger that sends a guide to a goal. SetUp stores a prefab named Soldier before a test loads
// its scene, and spawn_point writes a point that uses it. Tests then step the world, read the
// point's list of living agents and kill some to see when they are replaced. The list and the
// count of agents made are separate: a death shortens the first and leaves the second.
class SpawnTest : public NpcTest {
protected:
    void SetUp() override {
        put_prefab(world(), "Soldier",
                   "{\"objects\": [" + agent_entry("Soldier", {0, 0, 0}) + "]}");
    }
    NpcSpawnPoint& point(const char* name = "Spawn") {
        return *world().find(name)->get_component<NpcSpawnPoint>();
    }
    // The fields follow a comma in the text, so at least one must be given for the JSON to parse.
    std::string spawn_point(const std::string& fields, glm::vec3 at = {10, 1, 10}) {
        return R"({"name": "Spawn", "position": )" + vec(at) +
               R"(, "components": [{"type": "NpcSpawnPoint", "NPCPrefab": "Soldier", )" + fields +
               "}]}";
    }
};

TEST_F(SpawnTest, HuntersComeOneAtATimeUpToTheLimit) {
    load_fight(
        spawn_point(R"("huntPlayer": true, "maxActive": 2, "spawnDelay": 1, "totalSpawns": 3)"),
        {{-10, 1, -10}});
    // The first agent comes in the first frame, without waiting out the delay.
    step();
    NpcSpawnPoint& p = point();
    ASSERT_EQ(p.NpcList.size(), 1u);
    AI& first = *p.NpcList[0];
    EXPECT_TRUE(first.spawned);
    EXPECT_TRUE(first.huntPlayer);
    EXPECT_EQ(first.factionNum, 2);
    EXPECT_EQ(first.NpcSpawnPointComponent.get(), &p);
    EXPECT_FALSE(first.walkOnPatrol);
    EXPECT_EQ(first.target.get(), &player->transform());
    // One behaviour, one footstep loop: the spawn point's spawn replaced the agent's own.
    EXPECT_EQ(world().scheduler().running_count(), 2u);
    EXPECT_LT(glm::distance(first.transform().position(), glm::vec3(10, 1, 10)), 0.2f);

    run(1.5);
    EXPECT_EQ(p.NpcList.size(), 2u);
    run(3);
    EXPECT_EQ(p.NpcList.size(), 2u); // the limit holds

    Ref<AI> gone = p.NpcList[0];
    // The death takes the agent off the list within this call, before another frame runs.
    gone->CharacterHealthComponent->Die();
    EXPECT_EQ(p.NpcList.size(), 1u);
    run(0.5);
    EXPECT_EQ(p.NpcList.size(), 1u); // the delay runs from the death
    // Now 1.5 seconds after the death, past the delay of one second, the third and last agent is
    // there.
    run(1);
    EXPECT_EQ(p.NpcList.size(), 2u);
    EXPECT_EQ(p.spawnCount, 3);
    p.NpcList[0]->CharacterHealthComponent->Die();
    // Three times the delay with a place free: only the total of three holds the point back.
    run(3);
    EXPECT_EQ(p.NpcList.size(), 1u); // all three made
}

// The shipped soldier, with its model, clip and sound lists, made and killed over and over:
// once the first rounds have sized the pools, a round costs no heap allocation.
TEST_F(SpawnTest, RespawningTheShippedSoldierAllocatesNothingOnceWarm) {
    load_fight(
        R"({"name": "Spawn", "position": [10, 1, 10], "components": [{"type": "NpcSpawnPoint",
        "NPCPrefab": "FriendlyAgent", "maxActive": 3, "spawnDelay": 0.1}]})");
    NpcSpawnPoint& p = point();
    // One second fills three places at a delay of 0.1. The loop that follows ends only because
    // each death removes its agent from the list, and the last step lets the world deal with the
    // dead before the next round.
    auto round = [&] {
        run(1);
        EXPECT_EQ(p.NpcList.size(), 3u);
        while (!p.NpcList.empty()) p.NpcList.back()->CharacterHealthComponent->Die();
        step();
    };
    for (int i = 0; i < 4; ++i) round();
    int before = p.spawnCount;
    long allocations = 0;
    {
        // The counter lives in this block alone, so the warm-up rounds and the checks below are
        // outside its count.
        test::AllocationCounter counter;
        for (int i = 0; i < 6; ++i) round();
        allocations = counter.count();
    }
    // Six rounds of three agents: proof that the counted rounds really made agents, without which
    // zero allocations would mean little.
    EXPECT_EQ(p.spawnCount - before, 18);
    EXPECT_EQ(allocations, 0);
    // front() is evaluated only if the check fails, when the list has a line to show.
    EXPECT_TRUE(log_lines.empty()) << log_lines.front();
}

TEST_F(SpawnTest, PatrolPointsRunToTheFirstWaypointThenWalk) {
    std::string route = R"({"name": "Route", "id": "route", "components": [
        {"type": "WaypointRoute", "waypoints": ["a", "b"]}], "children": [
        {"name": "A", "id": "a", "position": [-10, 1, 0]}, {"name": "B", "id": "b", "position": [10, 1, 0]}]})";
    load_fight(route + "," +
                   spawn_point(R"("waypointRoute": "route", "firstWaypoint": 2)", {0, 1, 10}),
               {{-25, 1, -25}});
    step();
    AI& a = *point().NpcList[0];
    EXPECT_EQ(a.curWayPoint.get(), &world().find("B")->transform());
    EXPECT_EQ(a.speedAmt, a.runSpeed);
    EXPECT_EQ(world().scheduler().running_count(), 2u);
    // B is about 14 m from the point; six seconds cover the run there and the turn toward A.
    run(6);
    EXPECT_EQ(a.curWayPoint.get(), &world().find("A")->transform());
    EXPECT_TRUE(a.walkOnPatrol);
    EXPECT_EQ(a.speedAmt, a.walkSpeed);
}

TEST_F(SpawnTest, APointWithoutAPrefabSaysSoOnce) {
    load_fight(R"({"name": "Spawn", "components": [{"type": "NpcSpawnPoint"}]})");
    run(2);
    // Two seconds are about 120 frames, so a point that complained each frame would be counted far
    // more than once.
    EXPECT_EQ(count_log("error: NpcSpawnPoint on 'Spawn': no NPCPrefab"), 1u);
}

TEST_F(SpawnTest, GuideLeadsTheWayAndTurnsToThePlayerOnArrival) {
    AudioClipRef line = clip("this_way", 1);
    std::string guide = agent_entry("Guide", {0, 1, 0}, R"("followOnUse": true, "walkSpeed": 3)");
    std::string triggers = R"(
      {"name": "Goal", "id": "goal", "position": [0, 1, 15]},
      {"name": "Next", "id": "next", "active": false},
      {"name": "Trigger", "position": [10, 1.5, 0], "components": [
        {"type": "BoxCollider", "size": [4, 3, 4], "trigger": true},
        {"type": "GuideTrigger", "npcToGuide": "Guide", "goal": "goal", "guideSnds": ["this_way"],
         "nextTrigger": "next"}]})";
    load_fight(guide + "," + triggers, {{-10, 1, 0}});
    AI& g = ai("Guide");
    run(1);
    // The trigger claims its guide before the player comes near: the entry set followOnUse, and it
    // is already cleared.
    EXPECT_TRUE(g.leadPlayer);
    EXPECT_FALSE(g.followOnUse);
    EXPECT_FALSE(g.followed);
    // The trigger box spans x 8 to 12 and z -2 to 2, so this spot is inside.
    place_player({10, 1, 0.5f});
    step();
    EXPECT_TRUE(g.followed);
    EXPECT_EQ(g.startPosition, glm::vec3(0, 1, 15));
    EXPECT_FALSE(g.orderedMove);
    EXPECT_TRUE(plays(*g.vocalFx, line));
    EXPECT_TRUE(world().find("Next") != nullptr);
    // The goal is 15 m off, five seconds at walking speed 3, which leaves time to arrive and begin
    // the turn.
    run(8);
    EXPECT_FALSE(g.followed);
    // Facing the player fully gives a forward x of about 0.57, and walking to the goal gives about
    // 0, so 0.3 tells a turn well under way.
    EXPECT_TRUE(g.turning || g.transform().forward().x > 0.3f); // toward the player, at +x
    EXPECT_EQ(world().find("Trigger"), nullptr);                // switched off
}

} // namespace
} // namespace outpost::testing
