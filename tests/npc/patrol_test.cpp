// Patrols along a waypoint route: the first waypoint, the back-and-forth order, patrolling
// once, a route of one waypoint, and a first waypoint the route does not have.
#include "npc_fixture.h"

#include "kits/npc/WaypointRoute.h"

namespace outpost::testing {
namespace {

// Writes a route and its agents as scene text, runs them in a small world at a fixed 60 frames a
// second, and checks which waypoint they head for, how fast they go and where they settle. The
// route's text is joined ahead of the agents, which name it by the id "route". Scene fields count
// the first waypoint from one, while the checks use indices from zero. Where a patrol ends, the
// tests look for a step interval of -1, the value of an agent standing still.
std::string route_entry(int count, float spacing = 8) {
    std::string kids, ids;
    for (int i = 0; i < count; ++i) {
        // Centres the row on x = 0: four waypoints at spacing 8 stand at -12, -4, 4 and 12, and a
        // single one stands at 0.
        float x = -spacing * (count - 1) / 2 + spacing * i;
        kids += (i ? "," : "") + std::string(R"({"name": "W)") + std::to_string(i) +
                R"(", "id": "w)" + std::to_string(i) + R"(", "position": )" + vec({x, 1, 5}) + "}";
        // Ids are listed in the order the children are made, so index i of the route is the
        // waypoint named W and i.
        ids += (i ? ", " : "") + std::string("\"w") + std::to_string(i) + "\"";
    }
    return R"({"name": "Route", "id": "route", "components": [{"type": "WaypointRoute", "waypoints": [)" +
           ids + R"(]}], "children": [)" + kids + "]}";
}

class PatrolTest : public NpcTest {
protected:
    WaypointRoute& route() { return *world().find("Route")->get_component<WaypointRoute>(); }
    int waypoint_of(const AI& a) { return route().index_of(a.curWayPoint.get()); }

    // The waypoints the agent heads for, in order, over `seconds`.
    std::vector<int> visits(AI& a, double seconds) {
        // Starting with the present waypoint keeps the list from being empty, so back() below has
        // an element to read.
        std::vector<int> out{waypoint_of(a)};
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            step();
            // Only a change is recorded, so a long walk to one waypoint is one entry, while coming
            // back to an earlier waypoint adds it again.
            if (waypoint_of(a) != out.back()) out.push_back(waypoint_of(a));
        }
        return out;
    }
};

// Running there lasts while walkOnPatrol is clear, as a spawn point leaves it; a patrol that
// walks takes the walk up at its first pass.
TEST_F(PatrolTest, SecondWaypointFirstAtARun) {
    load_fight(
        route_entry(4) + "," +
            agent_entry("P", {-12, 1, -2},
                        R"("waypointRoute": "route", "firstWaypoint": 2, "walkOnPatrol": false)") +
            "," +
            agent_entry("Walker", {-12, 1, -6}, R"("waypointRoute": "route", "firstWaypoint": 2)"),
        {{25, 1, 25}});
    // firstWaypoint 2 is index 1. The test steps no frames itself, so this is the state the load
    // leaves.
    EXPECT_EQ(route().index_of(ai("Walker").curWayPoint.get()), 1);
    EXPECT_EQ(ai("Walker").speedAmt, ai("Walker").walkSpeed);
    AI& p = ai("P");
    EXPECT_EQ(waypoint_of(p), 1);
    EXPECT_EQ(p.speedAmt, p.runSpeed);
    EXPECT_EQ(p.agent->speed, p.runSpeed);
    EXPECT_EQ(p.stepInterval, p.runStepTime);
    EXPECT_EQ(p.startPosition, route().waypoints[1]->position());
    // Index 1 of four lies at x = -12 + 8 = -4.
    EXPECT_LT(glm::distance(p.agent->destination, glm::vec3(-4, 1, 5)), 0.01f);
}

TEST_F(PatrolTest, WalksBackAndForth) {
    load_fight(route_entry(4) + "," +
                   agent_entry("P", {-12, 1, 2}, R"("waypointRoute": "route", "walkSpeed": 4)"),
               {{25, 1, 25}});
    AI& p = ai("P");
    // Legs of 8 m at speed 4 take about two seconds each, so 30 seconds leave ample time for the
    // seven changes compared below.
    std::vector<int> seen = visits(p, 30);
    // The min only shortens: a patrol that made fewer changes stays short and fails the
    // comparison, instead of being padded with zeros that look like waypoint 0.
    seen.resize(std::min<size_t>(seen.size(), 8));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1}));
    EXPECT_EQ(p.speedAmt, 4); // walking between waypoints after the first run
}

TEST_F(PatrolTest, PatrolOnceStopsAtTheLastWaypointAsItsHome) {
    load_fight(route_entry(4) + "," +
                   agent_entry("P", {-12, 1, 2},
                               R"("waypointRoute": "route", "walkSpeed": 4, "patrolOnce": true)"),
               {{25, 1, 25}});
    AI& p = ai("P");
    std::vector<int> seen = visits(p, 20);
    // The list is compared untrimmed, so a turn back after the last waypoint would show as a fifth
    // entry.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    glm::vec3 last = route().waypoints[3]->position();
    EXPECT_EQ(p.startPosition, last);
    EXPECT_LT(glm::distance(pos("P"), last), p.pickNextDestDist + 0.1f);
    EXPECT_EQ(p.stepInterval, -1); // standing guard there
    run(3);
    EXPECT_LT(glm::distance(pos("P"), last), p.pickNextDestDist + 0.1f);
}

TEST_F(PatrolTest, OneWaypointBecomesHome) {
    load_fight(route_entry(1) + "," +
                   agent_entry("P", {-10, 1, -10}, R"("waypointRoute": "route", "walkSpeed": 4)"),
               {{25, 1, 25}});
    AI& p = ai("P");
    // The waypoint is at (0, 1, 5), about 18 m away: 4.5 seconds even at walking speed.
    run(8);
    glm::vec3 w = route().waypoints[0]->position();
    EXPECT_EQ(p.startPosition, w);
    EXPECT_EQ(waypoint_of(p), 0);
    EXPECT_LT(glm::distance(pos("P"), w), p.pickNextDestDist + 0.1f);
    EXPECT_EQ(p.stepInterval, -1);
}

TEST_F(PatrolTest, AnOrderedMoveTurnsThePatrolIntoAGuardThere) {
    load_fight(route_entry(4) + "," +
                   agent_entry("P", {-12, 1, 2}, R"("waypointRoute": "route", "walkSpeed": 4)"),
               {{25, 1, 25}});
    AI& p = ai("P");
    run(3);
    p.GoToPosition({-10, 1, -15}, true);
    // Leaves the agent time for a pass that takes up the order before its speed is read.
    run(0.35);
    EXPECT_EQ(p.speedAmt, p.runSpeed);
    run(6);
    EXPECT_LE(glm::distance(pos("P"), glm::vec3(-10, 1, -15)), p.pickNextDestDist);
    Ref<Transform> at = p.curWayPoint;
    // A patrol at this speed would change waypoint about every two seconds, so five seconds
    // without a change show that it has ended.
    run(5);
    EXPECT_EQ(p.curWayPoint, at); // no longer patrolling
    EXPECT_EQ(p.stepInterval, -1);
    EXPECT_LE(glm::distance(pos("P"), glm::vec3(-10, 1, -15)), p.pickNextDestDist);
}

TEST_F(PatrolTest, AHuntThatTimesOutGoesBackToThePatrol) {
    // Four walls 3 m high close a square around (15, 15), with inner faces at 13.25 and 16.75,
    // leaving the player 3.5 m of room and no line of sight out.
    std::string pen = wall_entry("PenN", {15, 1.5f, 17}, {5, 3, 0.5f}) + "," +
                      wall_entry("PenS", {15, 1.5f, 13}, {5, 3, 0.5f}) + "," +
                      wall_entry("PenE", {17, 1.5f, 15}, {0.5f, 3, 5}) + "," +
                      wall_entry("PenW", {13, 1.5f, 15}, {0.5f, 3, 5});
    load_fight(route_entry(4) + "," + pen + "," +
                   agent_entry("P", {-12, 1, 2},
                               R"("waypointRoute": "route", "walkSpeed": 4, "factionNum": 2)"),
               {{-11, 1, 12}});
    AI& p = ai("P");
    run(2);
    // The hunt has to have begun, with the player seen and fired at, or its end would prove
    // nothing.
    ASSERT_TRUE(p.targetVisible);
    ASSERT_GT(p.NpcWeaponComponent->shotsFired, 0);
    place_player({15, 1, 15}); // into the pen, out of sight and silent
    run(9);
    std::vector<int> seen = visits(p, 10);
    // Three entries are the waypoint it starts with and at least two changes.
    EXPECT_GE(seen.size(), 3u); // walking the route again
    EXPECT_EQ(p.speedAmt, 4);
}

TEST_F(PatrolTest, PickNextWaypointOrder) {
    load_fight(route_entry(2) + "," +
                   agent_entry("P", {-4, 1, 5}, R"("waypointRoute": "route", "spawned": true)"),
               {{25, 1, 25}});
    AI& p = ai("P");
    int at = 0;
    std::vector<int> order{at};
    for (int i = 0; i < 5; ++i) {
        // Each answer is fed back as the next index. The agent keeps the direction between calls,
        // so the calls depend on their order.
        at = route().index_of(p.PickNextWaypoint(nullptr, at).get());
        order.push_back(at);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    // A route of one waypoint has nowhere else to go.
    route().waypoints.resize(1);
    // Clears the direction left by the calls above, so the empty answer comes from the route's
    // length alone.
    p.countBackwards = false;
    EXPECT_FALSE(p.PickNextWaypoint(nullptr, 0));
}

TEST_F(PatrolTest, FirstWaypointOutsideTheRouteIsReportedAndTheAgentGuards) {
    load_fight(
        route_entry(3) + "," +
            agent_entry("P", {-10, 1, -10}, R"("waypointRoute": "route", "firstWaypoint": 5)"),
        {{25, 1, 25}});
    AI& p = ai("P");
    // The range in the message counts from one, like the field itself, and the line may appear
    // just once.
    EXPECT_EQ(
        count_log("error: AI on 'P': firstWaypoint 5 is not a waypoint of its route (1 to 3); "
                  "it stands guard"),
        1u);
    EXPECT_FALSE(p.curWayPoint);
    run(1);
    EXPECT_EQ(p.stepInterval, -1);
}

} // namespace
} // namespace outpost::testing
