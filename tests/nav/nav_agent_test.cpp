/*
 * Runs agents in a loaded scene and checks how they walk, stop, join or leave the crowd and take
 * up changed fields. A test loads a level, gives an agent a destination, steps frames and reads
 * back its position, velocity or path. Walking and braking need frames to show, while joining,
 * leaving and being refused are checked straight after the call that causes them.
 */
#include <cstdio>
#include <sstream>

#include "nav_fixture.h"
#include "platform/console/console.h"
#include "platform/nav/nav_crowd.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class Agents : public NavTest {
protected:
    // Steps until `name` is within `near` of `goal`; returns the game time it took, or -1.
    double walk_until(const std::string& name, glm::vec3 goal, float near, double limit,
                      const std::function<void()>& each_frame = {}) {
        // Both the limit and the result are game time, not a count of frames, so this needs a time
        // scale above 0 to come to an end.
        double start = world().time().now;
        while (world().time().now - start < limit) {
            frames(1);
            if (each_frame) each_frame();
            glm::vec3 d = pos(name) - goal;
            // Height is left out, since an agent stands on the mesh, which may lie a little off
            // the floor that `goal` is given on.
            if (std::sqrt(d.x * d.x + d.z * d.z) < near) return world().time().now - start;
        }
        // Below any real walking time, so a caller's check for a time above 0 fails on a timeout.
        return -1;
    }
};

TEST_F(Agents, ReachAPointAroundAWallAtTheirSpeed) {
    load(level(agent("A", {-5, 0, 0}, R"("speed": 3, "acceleration": 20)")));
    NavAgent& a = agent_of("A");
    ASSERT_TRUE(a.is_on_mesh());
    float path = 0;
    ASSERT_TRUE(nav().path_length({-5, 0, 0}, {5, 0, 0}, path));
    ASSERT_TRUE(a.set_destination({5, 0, 0}));
    EXPECT_TRUE(a.has_path());
    float top = 0;
    bool through_wall = false;
    double t = walk_until("A", {5, 0, 0}, 0.1f, 20, [&] {
        top = std::max(top, glm::length(a.velocity()));
        glm::vec3 p = pos("A");
        // 0.5 is half the wall's thickness and 7 half its length. The 0.3 is kept under the
        // default agent radius of 0.4, so a proper walk along the wall does not trip this.
        if (std::abs(p.x) < 0.5f + 0.3f && std::abs(p.z) < 7) through_wall = true;
        // It turns toward where it goes (at 120 degrees a second, so not at once in corners).
        glm::vec3 v = a.velocity();
        // Only near its full speed of 3, as a slow agent may still be turning. A dot product above
        // 0.5 means it faces within 60 degrees of its motion.
        if (glm::length(v) > 2.5f) {
            glm::vec3 f = a.transform().forward();
            EXPECT_GT(glm::dot(glm::normalize(glm::vec3(v.x, 0, v.z)), f), 0.5f);
        }
    });
    ASSERT_GT(t, 0) << "did not arrive";
    EXPECT_FALSE(through_wall);
    EXPECT_LE(top, 3.0f + 1e-3f);
    // The path at full speed is the least time possible. Arrival counts 0.1 m early, which saves
    // 0.1 / 3 = 0.033 s, hence the 0.05 allowed. The 1.5 s above it leaves room for speeding up,
    // corners and braking.
    EXPECT_GE(t, path / 3.0f - 0.05);
    EXPECT_LE(t, path / 3.0f + 1.5);
    EXPECT_LT(a.remaining_distance(), 0.2f);
}

TEST_F(Agents, RemainingDistanceFollowsThePathAndAScenesDestinationIsHeadedFor) {
    load(level(agent("A", {-5, 0, 0}, R"("destination": [5, 0, 0])")));
    NavAgent& a = agent_of("A");
    frames(2);
    float path = 0;
    // Measured from where the agent is now, as it may have moved in the two frames that took up
    // the scene's destination.
    ASSERT_TRUE(nav().path_length(pos("A"), {5, 0, 0}, path));
    EXPECT_TRUE(a.has_path());
    EXPECT_NEAR(a.remaining_distance(), path, 0.5f);
    EXPECT_GT(walk_until("A", {5, 0, 0}, 0.2f, 20), 0);
}

TEST_F(Agents, StandStillWhileGameTimeDoes) {
    load(level(agent("A", {-5, 0, 0}) + "," + agent("B", {-5, 0, 1})));
    agent_of("A").set_destination({5, 0, 0});
    agent_of("B").set_destination({-5, 0, -2}); // toward A: the crowd would push them apart
    frames(30);
    glm::vec3 a = pos("A"), b = pos("B");
    world().set_time_scale(0);
    // The positions must match exactly afterwards, so even a slight push between the two agents
    // would show.
    frames(120);
    EXPECT_EQ(pos("A"), a);
    EXPECT_EQ(pos("B"), b);
    world().set_time_scale(1);
    frames(10);
    EXPECT_GT(glm::distance(pos("A"), a), 0.3f);
}

TEST_F(Agents, OffTheMeshTheyReportItAndStayPut) {
    // Aside is 4 m past the floor's edge at x = 10. Above is over the floor, but 4 m up, too far
    // to be taken as standing on it.
    load(level(agent("Aside", {14, 0, 0}) + "," + agent("Above", {-5, 4, 0})));
    for (const char* name : {"Aside", "Above"}) {
        SCOPED_TRACE(name);
        NavAgent& a = agent_of(name);
        glm::vec3 start = pos(name);
        EXPECT_FALSE(a.is_on_mesh());
        EXPECT_FALSE(a.set_destination({5, 0, 0}));
        EXPECT_FALSE(a.has_path());
        frames(60);
        EXPECT_EQ(pos(name), start);
        EXPECT_EQ(a.velocity(), glm::vec3(0.0f));
        // Put on the mesh, it takes part.
        EXPECT_TRUE(a.warp({-5, 0, -3}));
        EXPECT_TRUE(a.is_on_mesh());
        EXPECT_TRUE(a.set_destination({-5, 0, 3}));
    }
}

TEST_F(Agents, SpawnedOnesJoinTheCrowdAndRemovedOnesLeaveIt) {
    load(level());
    const Prefab* soldier =
        put_prefab(world(), "Soldier", R"({"objects": [{"name": "Soldier", "components": [
        {"type": "NavAgent", "speed": 4}]}]})");
    ASSERT_NE(soldier, nullptr);
    SceneObject* s = world().instantiate(*soldier, {-5, 0, 3}, glm::quat(1, 0, 0, 0));
    NavAgent& a = *s->get_component<NavAgent>();
    // No frame has run since instantiate, so the agent must join the crowd as it is spawned.
    EXPECT_TRUE(a.is_on_mesh());
    EXPECT_EQ(nav().agents().size(), 1u);
    ASSERT_TRUE(a.set_destination({-5, 0, -3}));
    EXPECT_GT(walk_until("Soldier", {-5, 0, -3}, 0.2f, 5), 0);
    auto active = [&] { return nav().crowd()->active_count(); };
    EXPECT_EQ(active(), 1);
    s->set_active(false);
    EXPECT_EQ(active(), 0);
    // Moved while out of the crowd, so on its return it has to take its place from the transform
    // and not from where it last walked.
    s->transform().set_position({5, 0, 5});
    s->set_active(true);
    EXPECT_EQ(active(), 1);
    EXPECT_NEAR(pos("Soldier").x, 5, 1e-3f); // joined where it stood
    world().destroy(s);
    EXPECT_EQ(active(), 0);
    EXPECT_TRUE(nav().agents().empty());
    // Further frames have to run with the agent gone from both the crowd and the list.
    frames(5);
}

TEST_F(Agents, AFullCrowdIsReportedAndTheAgentLeftOffTheMesh) {
    // With room for two, A and B take the places in scene order and C is the one refused.
    load(level(agent("A", {-5, 0, 0}) + "," + agent("B", {-5, 0, 2}) + "," + agent("C", {-5, 0, 4}),
               R"({"navigation": {"max_agents": 2}})"));
    EXPECT_TRUE(agent_of("A").is_on_mesh());
    EXPECT_TRUE(agent_of("B").is_on_mesh());
    EXPECT_FALSE(agent_of("C").is_on_mesh());
    EXPECT_EQ(take_log(),
              (std::vector<std::string>{"error: NavAgent on 'C': the crowd is full (2 agents; "
                                        "settings.navigation.max_agents)"}));
    world().destroy(world().find("A"));
    // The warp makes C ask for a place again, now that destroying A has freed one.
    agent_of("C").warp({-5, 0, 4});
    EXPECT_TRUE(agent_of("C").is_on_mesh());
}

TEST_F(Agents, StopHoldsThePathAndResumeGoesOn) {
    load(level(agent("A", {-5, 0, 0}, R"("speed": 3, "acceleration": 30)")));
    NavAgent& a = agent_of("A");
    a.set_destination({-5, 0, 6});
    frames(30);
    a.stop();
    // Time to brake: from speed 3 at 30 m/s/s that takes about 0.1 s. The held position is read
    // only after it, so that it can be compared exactly.
    frames(30);
    glm::vec3 held = pos("A");
    frames(30);
    EXPECT_EQ(pos("A"), held);
    // Stopping keeps the path, which is what lets resume go on without a new destination. Only
    // reset_path below drops it.
    EXPECT_TRUE(a.has_path());
    EXPECT_TRUE(a.stopped);
    a.resume();
    EXPECT_GT(walk_until("A", {-5, 0, 6}, 0.2f, 5), 0);
    a.reset_path();
    EXPECT_FALSE(a.has_path());
}

TEST_F(Agents, FieldsWrittenDirectlyOrThroughTheConsoleAreTakenUp) {
    load(level(agent("A", {-5, 0, 0})));
    NavAgent& a = agent_of("A");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Console c(world(), out, err);
    std::string e;
    ASSERT_TRUE(c.execute("set NavAgent destination -5 0 6", e)) << e;
    // Checked before any frame runs: setting the destination through the console must give the
    // agent a path at once.
    ASSERT_TRUE(c.execute("call NavAgent has_path", e)) << e;
    ASSERT_TRUE(c.execute("get NavAgent stopped", e)) << e;
    frames(30);
    EXPECT_GT(pos("A").z, 0.5f);
    ASSERT_TRUE(c.execute("set NavAgent stopped true", e)) << e;
    frames(30);
    glm::vec3 held = pos("A");
    frames(10);
    EXPECT_EQ(pos("A"), held);
    ASSERT_TRUE(c.execute("get NavAgent speed", e)) << e;
    // The stream was last written to, and C requires a repositioning before it is read; this also
    // goes back to the start.
    std::rewind(out);
    char buf[256] = {};
    std::string printed(buf, std::fread(buf, 1, sizeof buf - 1, out));
    // One line each from the call and the two gets, in order. The sets print nothing, and 3.5 is
    // the default speed.
    EXPECT_EQ(printed, "true\nfalse\n3.5\n");
    std::fclose(out);
    std::fclose(err);
    // Written from code, the crowd takes them up before its next step.
    a.stopped = false;
    a.speed = 1;
    a.destination = {-5, 0, -6};
    frames(60);
    // The new destination lies the other way along z, so a falling z shows that it was taken up as
    // well as the cleared `stopped`.
    EXPECT_LT(pos("A").z, held.z - 0.5f);
    EXPECT_LE(glm::length(a.velocity()), 1.0f + 1e-3f);
}

TEST_F(Agents, MovingTheTransformPlacesTheAgentThere) {
    load(level(agent("A", {-5, 0, 0})));
    NavAgent& a = agent_of("A");
    a.set_destination({-5, 0, 6});
    frames(10);
    a.transform().set_position({-8, 0, -6});
    frames(1);
    // Not exact, because the agent may already walk on during that one frame.
    EXPECT_LT(glm::distance(pos("A"), glm::vec3(-8, 0, -6)), 0.2f);
    EXPECT_TRUE(a.has_path());
    // The destination outlives the move. From the new place it is sqrt(3 * 3 + 12 * 12) = 12.4 m
    // away, about 3.5 s at the default speed, well inside the limit of 10.
    EXPECT_GT(walk_until("A", {-5, 0, 6}, 0.2f, 10), 0);
}

} // namespace
