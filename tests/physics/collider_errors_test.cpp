/*
 * Feeds colliders bad values and checks that the fault is reported without harming the rest of the
 * scene. There are two outcomes: a value of the right kind that makes no valid shape is logged and
 * that collider left out, while a value of the wrong kind makes loading return an error. take_log
 * empties the log as it reads it, so a later call sees just what came since.
 */
#include "physics_fixture.h"
#include "platform/physics/sphere_collider.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class ColliderErrors : public PhysicsTest {};

TEST_F(ColliderErrors, ShapesThatCannotBeBuiltAreLoggedOnceAndLeftOut) {
    load(R"({"objects": [
      {"name": "Ball", "position": [0, 0, 3], "components": [{"type": "SphereCollider", "radius": 0}]},
      {"name": "Flat", "position": [0, 0, 4], "components": [{"type": "BoxCollider", "size": [1, 0, 1]}]},
      {"name": "Torn", "position": [0, 0, 5], "components": [{"type": "MeshCollider",
        "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 7]}]},
      {"name": "Odd", "position": [0, 0, 6], "components": [{"type": "MeshCollider",
        "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1]}]},
      {"name": "Wall", "position": [0, 0, 9], "components": [{"type": "BoxCollider"}]}
    ]})");
    frames(3);
    // Three frames have passed, yet each broken collider has one message, in scene order. Entry 2
    // is the position in the triangle list, counted from 0.
    EXPECT_EQ(take_log(), (std::vector<std::string>{
                              "error: SphereCollider on 'Ball': radius must be above 0",
                              "error: BoxCollider on 'Flat': size must be above 0 on every axis",
                              "error: MeshCollider on 'Torn': triangle index 7 (entry 2) is out of "
                              "range for 3 vertices",
                              "error: MeshCollider on 'Odd': triangles must hold three vertex "
                              "indices per triangle (it holds 2)",
                          }));
    CastHit hit;
    ASSERT_TRUE(physics().ray_cast({0, 0, 0}, {0, 0, 1}, 20, hit));
    EXPECT_EQ(hit.object->name(), "Wall");
    // Mended and enabled again, it takes part.
    auto& ball = col<SphereCollider>("Ball");
    ball.radius = 0.5f;
    ball.set_enabled(false);
    ball.set_enabled(true);
    ASSERT_TRUE(physics().ray_cast({0, 0, 0}, {0, 0, 1}, 20, hit));
    EXPECT_EQ(hit.object->name(), "Ball");
    // Broken at run time, it leaves with a message.
    obj("Ball").transform().set_local_scale({0, 0, 0});
    ASSERT_TRUE(physics().ray_cast({0, 0, 0}, {0, 0, 1}, 20, hit));
    EXPECT_EQ(hit.object->name(), "Wall");
    EXPECT_EQ(take_log().size(), 0u); // already reported for this collider
}

// A single number can't fill the three-part size, and "Floor" is no known navigation value. Each
// error must name the field at fault.
TEST_F(ColliderErrors, AFieldOfTheWrongKindRejectsTheSceneFile) {
    std::string err = world().load_scene_text(
        R"({"objects": [{"name": "Box", "components": [{"type": "BoxCollider", "size": 2}]}]})");
    EXPECT_NE(err.find("size"), std::string::npos) << err;
    err = world().load_scene_text(
        R"({"objects": [{"name": "Box", "components": [{"type": "BoxCollider", "navigation": "Floor"}]}]})");
    EXPECT_NE(err.find("navigation"), std::string::npos) << err;
}

} // namespace
