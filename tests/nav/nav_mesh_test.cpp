/*
 * Checks how a scene's mesh is built: which colliders count, how the scene's settings shape it,
 * and what is reported when they are bad. Tests load a scene, which builds the mesh, and then
 * probe it with sample_position and path_length. A later change to the objects needs a call to
 * rebuild, as the last test shows.
 */
#include "nav_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class NavMeshBuild : public NavTest {};

TEST_F(NavMeshBuild, ComesFromTheWalkableCollidersAndKeepsClearOfObstacles) {
    load(level());
    ASSERT_TRUE(nav().has_mesh());
    EXPECT_GT(nav().mesh()->polygon_count(), 0);
    glm::vec3 p;
    ASSERT_TRUE(nav().sample_position({-5, 0, 3}, 0.5f, p));
    EXPECT_NEAR(p.x, -5, 1e-3f);
    EXPECT_NEAR(p.y, 0, 0.15f); // within a cell height of the floor
    // Nothing on the wall's top, and a radius of clearance beside it.
    EXPECT_FALSE(nav().sample_position({0, 2, 0}, 0.5f, p));
    ASSERT_TRUE(nav().sample_position({-0.6f, 0, 0}, 1.0f, p));
    // The wall's face is at x = -0.5 and the default radius is 0.4, so the mesh ends near -0.9;
    // 0.05 allows for rounding to cells.
    EXPECT_LE(p.x, -0.5f - 0.4f + 0.05f);
    // Around the wall: longer than the straight line by the detour past its end.
    float len = 0;
    ASSERT_TRUE(nav().path_length({-5, 0, 0}, {5, 0, 0}, len));
    // Each half of the way goes from x = -5 to the wall's face, 4.5 m, and out to z = 7.4, the
    // wall's end plus the radius. That is 8.66 m, or 17.3 m for both, before the stretch past the
    // wall's end is added.
    EXPECT_GT(len, 2 * std::sqrt(4.5f * 4.5f + 7.4f * 7.4f));
    EXPECT_LT(len, 20);
}

TEST_F(NavMeshBuild, FollowsTheScenesSettings) {
    load(level("", R"({"navigation": {"agent_radius": 1.0, "max_agents": 16}})"));
    EXPECT_EQ(nav().settings().agent_radius, 1.0f);
    // Not named in the scene, so it keeps its default beside the settings that are.
    EXPECT_EQ(nav().settings().agent_height, 1.8f);
    EXPECT_EQ(nav().crowd_size(), 16);
    glm::vec3 p;
    ASSERT_TRUE(nav().sample_position({-0.6f, 0, 0}, 2.0f, p));
    EXPECT_LE(p.x, -0.5f - 1.0f + 0.05f);
    // Too tall for the headroom under a low roof: nothing under it.
    load(level(R"({"name": "Roof", "position": [5, 1.2, 5], "components": [
        {"type": "BoxCollider", "size": [4, 0.2, 4], "navigation": "Obstacle"}]})"));
    // The roof's underside is at 1.2 - 0.1 = 1.1 m, less than the default agent height of 1.8. The
    // sample point is 2 m in from the roof's edges, out of reach of the open floor.
    EXPECT_FALSE(nav().sample_position({5, 0, 5}, 0.5f, p));
    load(level(R"({"name": "Roof", "position": [5, 1.2, 5], "components": [
        {"type": "BoxCollider", "size": [4, 0.2, 4], "navigation": "Obstacle"}]})",
               R"({"navigation": {"agent_height": 0.8}})"));
    // An agent of 0.8 m fits under the same 1.1 m.
    EXPECT_TRUE(nav().sample_position({5, 0, 5}, 0.5f, p));
}

TEST_F(NavMeshBuild, BadSettingsAreReportedAndLeftAtTheirDefaults) {
    // Empties the log, so that the list below holds only what this load reports.
    take_log();
    load(level(
        "",
        R"({"navigation": {"agent_radius": -1, "agent_height": 1e300, "max_agents": 0, "max_slope": 90, "speed": 3,
                                       "cell_size": "fine"}})"));
    // The errors come in the order of the keys' names, not as the scene writes them, since
    // nlohmann's JSON objects keep their keys sorted. Each bad setting gets its own message; one
    // does not hide the next.
    EXPECT_EQ(
        take_log(),
        (std::vector<std::string>{
            "error: navigation: settings.navigation.agent_height must be a number above 0",
            "error: navigation: settings.navigation.agent_radius must be a number above 0",
            "error: navigation: settings.navigation.cell_size must be a number of 0 or more",
            "error: navigation: settings.navigation.max_agents must be an integer from 1 to 65535",
            "error: navigation: settings.navigation.max_slope must be a number of degrees from 0 "
            "to below 90",
            "error: navigation: settings.navigation.speed is not a navigation setting",
        }));
    EXPECT_EQ(nav().settings().agent_radius, 0.4f);
    EXPECT_EQ(nav().settings().agent_height, 1.8f); // beyond a float: not a value at all
    EXPECT_EQ(nav().settings().max_agents, 1024);
    // Bad settings do not stop the build, which goes on with the defaults.
    EXPECT_TRUE(nav().has_mesh());
    load(R"({"settings": {"navigation": 3}, "objects": []})");
    EXPECT_EQ(take_log(), (std::vector<std::string>{
                              "error: navigation: settings.navigation must be an object"}));
}

TEST_F(NavMeshBuild, ASceneWithoutWalkableGeometryHasNoMeshAndItsAgentsAreOffIt) {
    // The floor names no "navigation", so it does not count as walkable, and the crate is only an
    // obstacle.
    load(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Crate", "components": [{"type": "BoxCollider", "navigation": "Obstacle"}]},
      {"name": "Agent", "components": [{"type": "NavAgent"}]}
    ]})");
    EXPECT_FALSE(nav().has_mesh());
    // Having no mesh is not an error, so neither the scene nor its agent logs anything.
    EXPECT_EQ(take_log(), std::vector<std::string>{});
    NavAgent& a = agent_of("Agent");
    EXPECT_FALSE(a.is_on_mesh());
    EXPECT_FALSE(a.set_destination({5, 0, 0}));
    EXPECT_FALSE(a.has_path());
    frames(30);
    EXPECT_EQ(pos("Agent"), glm::vec3(0.0f));
    glm::vec3 p;
    EXPECT_FALSE(nav().sample_position({0, 0, 0}, 1, p));
}

TEST_F(NavMeshBuild, IsBuiltFromTheWorldsObjectsWhereverTheyCameFrom) {
    // A floor kept from the scene before, and one copied from a prefab.
    load(level());
    SceneObject* floor = world().find("Floor");
    // Moved before the next load, so that only the kept floor, now around z = 40, can put that
    // scene's agent on a mesh.
    floor->transform().set_position({0, -0.5f, 40});
    world().keep_across_loads(floor);
    load(
        R"({"objects": [{"name": "Agent", "position": [0, 0, 40], "components": [{"type": "NavAgent"}]}]})");
    ASSERT_TRUE(nav().has_mesh());
    EXPECT_TRUE(agent_of("Agent").is_on_mesh());
    glm::vec3 p;
    // Nothing is here yet, which shows that the same check after the rebuild succeeds because of
    // the pad.
    EXPECT_FALSE(nav().sample_position({0, 0, -40}, 1, p));

    const Prefab* pad = put_prefab(world(), "Pad", R"({"objects": [{"name": "Pad", "components": [
        {"type": "BoxCollider", "size": [6, 1, 6], "navigation": "Walkable"}]}]})");
    ASSERT_NE(pad, nullptr);
    world().instantiate(*pad, {0, -0.5f, -40}, glm::quat(1, 0, 0, 0));
    // The mesh has to be built again to take in the pad, whose top is at y = 0. The empty object
    // stands for a scene that sets no navigation settings.
    nav().rebuild(world(), nlohmann::json::object());
    EXPECT_TRUE(nav().sample_position({0, 0, -40}, 1, p));
    EXPECT_TRUE(agent_of("Agent").is_on_mesh()); // joined the new crowd where it stood
}

} // namespace
