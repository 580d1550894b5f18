// What a battlefield shows of the land beyond its walls and of the marks on its ground is
// drawn only: without it, the battlefield builds the same colliders and the same navigation
// geometry, to the last bit.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_types.h"
#include "platform/engine/build_list.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_geometry.h"
#include "platform/physics/collider.h"
#include "platform/world_setup.h"

using namespace outpost;

namespace {

// Every collider of the world: what and where it is, its switches, its world placement and
// its shape as the physics world builds it, in exact digits.
std::string colliders_of(World& w) {
    std::vector<Collider*> all;
    w.find_components(all);
    std::ostringstream out;
    out << std::hexfloat;
    for (const Collider* c : all) {
        out << c->label() << ' ' << c->enabled() << ' ' << c->trigger << ' ' << c->material;
        glm::mat4 m = c->transform().local_to_world();
        for (int i = 0; i < 16; ++i) out << ' ' << m[i / 4][i % 4];
        for (int i = 0; i < 3; ++i) out << ' ' << c->center[i];
        for (float p : c->shape_params(c->transform().lossy_scale())) out << ' ' << p;
        out << '\n';
    }
    return out.str();
}

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Scenery, ABattlefieldBuildsTheSameCollidersAndNavigationWithoutIt) {
    register_all_types();
    for (const char* name : {"Scene1", "Scene2"}) {
        SCOPED_TRACE(name);
        auto scene =
            nlohmann::json::parse(read_file(default_data_dir() + "/scenes/" + name + ".json"));
        nlohmann::json bare = scene;
        auto& objects = bare["objects"];
        size_t all = objects.size();
        objects.erase(std::remove_if(
                          objects.begin(), objects.end(),
                          [](const nlohmann::json& o) { return o.value("name", "") == "Scenery"; }),
                      objects.end());
        ASSERT_EQ(objects.size(), all - 1); // it is there to leave out
        auto with = make_world(), without = make_world();
        ASSERT_EQ(with->load_scene_text(scene.dump()), "");
        ASSERT_EQ(without->load_scene_text(bare.dump()), "");
        EXPECT_EQ(colliders_of(*with), colliders_of(*without));
        NavGeometry a, b;
        gather_nav_geometry(*with, a);
        gather_nav_geometry(*without, b);
        ASSERT_FALSE(a.tris.empty());
        EXPECT_TRUE(a.verts == b.verts);
        EXPECT_TRUE(a.tris == b.tris);
        EXPECT_TRUE(a.walkable == b.walkable);
    }
}

} // namespace
