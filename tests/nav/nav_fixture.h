/*
 * Builds scene text for the navigation tests and gives them short ways to reach the world's
 * navigation, its agents and their positions. A test joins the text from agent() into level(),
 * loads it, and then looks objects up by name.
 */
#pragma once
#include <string>

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_world.h"
#include "support/world_fixture.h"

namespace outpost::testing {

// A 20 x 20 floor with a wall across its middle (x -0.5..0.5, z -7..7), and the objects
// a test adds.
inline std::string level(const std::string& more = "", const std::string& settings = "{}") {
    // `more` is pasted in as it stands: one or more objects with commas between them and none in
    // front. `settings` must be a whole JSON object.
    return R"({"settings": )" + settings + R"(, "objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [20, 1, 20], "navigation": "Walkable"}]},
      {"name": "Wall", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "size": [1, 2, 14], "navigation": "Obstacle"}]})" +
           (more.empty() ? "" : ",\n" + more) + "]}";
}

// `fields` holds further members of the NavAgent component, as JSON without braces or a leading
// comma.
inline std::string agent(const std::string& name, glm::vec3 at, const std::string& fields = "") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + ", " + std::to_string(at.z) +
           R"(], "components": [{"type": "NavAgent")" + (fields.empty() ? "" : ", " + fields) +
           "}]}";
}

class NavTest : public WorldTest {
protected:
    NavWorld& nav() { return *NavWorld::of(world()); }
    NavAgent& agent_of(const std::string& name) {
        SceneObject* o = world().find_any(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->get_component<NavAgent>();
    }
    glm::vec3 pos(const std::string& name) {
        return world().find_any(name)->transform().position();
    }
};

} // namespace outpost::testing
