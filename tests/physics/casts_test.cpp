/*
 * Checks what rays, lines and swept shapes report when cast through small scenes, mostly from the
 * origin along +z. The first test crosses two tables: it loads one row of kShapes per run and puts
 * every row of kCasts through it, so a new shape or cast needs just a new row. The later tests
 * load their own scenes and cover the order of hits, moved or resized objects, disabled colliders,
 * triggers, overlaps at the start and degenerate input. Many of them change the scene between
 * casts without running a frame, so the order of their lines matters.
 */
#include <functional>

#include "physics_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// One shape on layer 13 whose near surface faces the origin at z = 4.
struct Shape {
    const char* name;
    const char* object;
};

// The numbers differ but put the near surface at z = 4 in each row: the box and the sphere sit at
// 5 and reach back 1, the capsule's center offset cancels its object's y of -1, and the mesh and
// the plane lie flat at 4. The test relies on this for its distance, point and normal.
const Shape kShapes[] = {
    {"box", R"({"name": "S", "layer": 13, "position": [0, 0, 5],
        "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]})"},
    {"sphere", R"({"name": "S", "layer": 13, "position": [0, 0, 5],
        "components": [{"type": "SphereCollider", "radius": 1}]})"},
    {"capsule", R"({"name": "S", "layer": 13, "position": [0, -1, 5],
        "components": [{"type": "CapsuleCollider", "radius": 1, "height": 3, "center": [0, 1, 0]}]})"},
    {"mesh",
     R"({"name": "S", "layer": 13, "position": [0, 0, 4], "components": [{"type": "MeshCollider",
        "vertices": [[-2, -2, 0], [2, -2, 0], [-2, 2, 0], [2, 2, 0]], "triangles": [0, 1, 2, 1, 3, 2]}]})"},
    {"plane", R"({"name": "S", "layer": 13, "position": [0, 0, 4], "rotation": [-90, 0, 0],
        "components": [{"type": "MeshCollider", "shape": "Plane", "plane_size": [4, 4]}]})"},
};

// A cast from the origin along +z; `reach` is how far ahead of the origin its shape reaches.
struct Cast {
    const char* name;
    float reach;
    // Returns true when the cast found the shape and then fills the hit; the shared signature lets
    // one loop run every kind of cast.
    std::function<bool(PhysicsWorld&, LayerMask, CastHit&)> run;
};

// Distance is how far the cast shape travels, not how far away the surface is: the 0.25 sphere
// stops after 4 - 0.25 = 3.75. The capsule stands upright, so along z it too reaches just its
// radius. The "all" rows demand exactly one hit, so a shape listed twice fails them.
const Cast kCasts[] = {
    {"ray", 0,
     [](PhysicsWorld& p, LayerMask m, CastHit& h) {
         return p.ray_cast({0, 0, 0}, {0, 0, 1}, 20, h, {m});
     }},
    {"ray all", 0,
     [](PhysicsWorld& p, LayerMask m, CastHit& h) {
         CastHits all;
         if (p.ray_cast_all({0, 0, 0}, {0, 0, 1}, 20, all, {m}) != 1) return false;
         h = all[0];
         return true;
     }},
    {"sphere", 0.25f,
     [](PhysicsWorld& p, LayerMask m, CastHit& h) {
         return p.sphere_cast({0, 0, 0}, 0.25f, {0, 0, 1}, 20, h, {m});
     }},
    {"sphere all", 0.25f,
     [](PhysicsWorld& p, LayerMask m, CastHit& h) {
         CastHits all;
         if (p.sphere_cast_all({0, 0, 0}, 0.25f, {0, 0, 1}, 20, all, {m}) != 1) return false;
         h = all[0];
         return true;
     }},
    {"line", 0,
     [](PhysicsWorld& p, LayerMask m, CastHit& h) {
         return p.line_cast({0, 0, 0}, {0, 0, 10}, h, {m});
     }},
    {"capsule", 0.25f,
     [](PhysicsWorld& p, LayerMask m, CastHit& h) {
         return p.capsule_cast({0, -0.2f, 0}, {0, 0.2f, 0}, 0.25f, {0, 0, 1}, 20, h, {m});
     }},
};

class EachShape : public PhysicsTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(EachShape, EveryCastFindsItThroughTheSightLayersOnly) {
    load(std::string(R"({"objects": [)") + GetParam().object + "]}");
    const LayerMask sight = LayerMask::of({0, 10, 11, 13, 20});
    Collider& shape = col("S");
    for (const Cast& c : kCasts) {
        SCOPED_TRACE(c.name);
        CastHit hit;
        ASSERT_TRUE(c.run(physics(), sight, hit));
        EXPECT_EQ(hit.collider.get(), &shape);
        EXPECT_EQ(hit.object.get(), &obj("S"));
        EXPECT_NEAR(hit.distance, 4 - c.reach, 0.02f);
        EXPECT_NEAR(hit.point.z, 4, 0.02f);
        EXPECT_NEAR(hit.normal.z, -1, 0.02f);
        // The sight layers without 13, the shape's own layer, so the mask alone makes the
        // difference.
        EXPECT_FALSE(c.run(physics(), LayerMask::of({0, 10, 11, 20}), hit));
        // A default LayerMask holds no layers and matches nothing, whereas a cast given no filter,
        // as in the tests below, hits layers 0 and 13 alike.
        EXPECT_FALSE(c.run(physics(), LayerMask{}, hit));
    }
    // The layer is read at the query, so moving the object to another layer counts at once.
    obj("S").set_layer(12);
    CastHit hit;
    EXPECT_FALSE(physics().ray_cast({0, 0, 0}, {0, 0, 1}, 20, hit, {sight}));
    obj("S").set_layer(20);
    EXPECT_TRUE(physics().ray_cast({0, 0, 0}, {0, 0, 1}, 20, hit, {sight}));
}

// The case's name, not a dump of its bytes, in the test's listing.
void PrintTo(const Shape& c, std::ostream* os) {
    *os << c.name;
}

// These names become part of the test names, where GoogleTest allows no spaces; the names in
// kCasts go to SCOPED_TRACE and may have them.
INSTANTIATE_TEST_SUITE_P(Shapes, EachShape, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

class Casts : public PhysicsTest {};

TEST_F(Casts, AllHitsComeNearestFirstOncePerColliderWithinTheMaximumDistance) {
    // Made out of order; the mesh cube is hit on the way in and out but listed once.
    load(R"({"objects": [
      {"name": "far", "position": [0, 0, 9], "components": [{"type": "BoxCollider"}]},
      {"name": "near", "position": [0, 0, 3], "components": [{"type": "SphereCollider"}]},
      {"name": "agent", "layer": 13, "position": [0, 0, 12], "components": [{"type": "CapsuleCollider"}]},
      {"name": "cube", "position": [0, 0, 6], "components": [{"type": "MeshCollider",
        "vertices": [[-0.5,-0.5,-0.5],[0.5,-0.5,-0.5],[-0.5,0.5,-0.5],[0.5,0.5,-0.5],
                     [-0.5,-0.5,0.5],[0.5,-0.5,0.5],[-0.5,0.5,0.5],[0.5,0.5,0.5]],
        "triangles": [0,2,1, 1,2,3, 4,5,6, 5,7,6, 0,1,4, 1,5,4, 2,6,3, 3,6,7, 0,4,2, 2,4,6, 1,3,5, 3,7,5]}]},
      {"name": "aside", "position": [2.8, 0, 5], "components": [{"type": "BoxCollider"}]}
    ]})");
    // One list serves all the casts below; each call replaces what the last one left in it.
    CastHits hits;
    EXPECT_EQ(physics().ray_cast_all({0, 0, 0}, {0, 0, 1}, 50, hits), 4u);
    EXPECT_EQ(names(hits), "near cube far agent");
    // The cube is centred at 6 with half a unit to each side, so the ray enters at 5.5; its exit
    // at 6.5 is not listed.
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
    EXPECT_EQ(physics().sphere_cast_all({0, 0, 0}, 0.3f, {0, 0, 1}, 50, hits), 4u);
    EXPECT_EQ(names(hits), "near cube far agent");
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    physics().ray_cast_all({0, 0, 0}, {0, 0, 1}, 50, hits, {LayerMask::of({0})});
    EXPECT_EQ(names(hits), "near cube far");
    // The limit applies to the travel: the sphere meets the cube after 5.5 - 0.3 = 5.2, within
    // 5.5, but would need 8.2 for the far box.
    physics().sphere_cast_all({0, 0, 0}, 0.3f, {0, 0, 1}, 5.5f, hits);
    EXPECT_EQ(names(hits), "near cube");
    // A wide sphere reaches the box beside the line, after the cube.
    physics().sphere_cast_all({0, 0, 0}, 2.4f, {0, 0, 1}, 50, hits);
    // The box aside begins at x = 2.3, inside the radius of 2.4. The sphere meets the cube after
    // 3.1, this box's edge after about 3.8 and the far box after 6.1, which gives the order.
    EXPECT_EQ(names(hits), "near cube aside far agent");
}

TEST_F(Casts, FollowTheirObjectsWithoutWaitingForAFrame) {
    load(
        R"({"objects": [{"name": "box", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]}]})");
    CastHit hit;
    Transform& t = obj("box").transform();
    t.set_position({0, 0, 8});
    ASSERT_TRUE(physics().ray_cast({0, 0, 0}, {0, 0, 1}, 20, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Scaled by 3, the unit box reaches 1.5 back from its centre at 8, hence 6.5 below.
    t.set_local_scale({1, 1, 3});
    ASSERT_TRUE(physics().ray_cast({0, 0, 0}, {0, 0, 1}, 20, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    // Turned a quarter round, the long box lies across the line of a cast beside it.
    EXPECT_FALSE(physics().ray_cast({1.2f, 0, 0}, {0, 0, 1}, 20, hit));
    t.set_euler_angles({0, 90, 0});
    EXPECT_TRUE(physics().ray_cast({1.2f, 0, 0}, {0, 0, 1}, 20, hit));
    // A child's collider follows its parent.
    t.set_euler_angles({0, 0, 0});
    // Turn and scale are undone first, since the child would inherit both and its offset of -3
    // would no longer run along z unscaled. With the parent at 10 the child is at 7 and its face
    // at 6.5.
    t.set_local_scale({1, 1, 1});
    SceneObject* child = world().create_object("child", &obj("box"));
    child->transform().set_local_position({0, 0, -3});
    child->add_component<BoxCollider>();
    t.set_position({0, 0, 100});
    EXPECT_FALSE(physics().ray_cast({0, 0, 0}, {0, 0, 1}, 20, hit));
    t.set_position({0, 0, 10});
    ASSERT_TRUE(physics().ray_cast({0, 0, 0}, {0, 0, 1}, 20, hit));
    EXPECT_EQ(hit.object.get(), child);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

// Unlike a transform, a changed radius needs a frame or a refresh() before casts see it. The ball
// at 5 is met at 3 with radius 2 and at 4 with radius 1.
TEST_F(Casts, ShapeFieldsAreTakenUpAtTheNextFrameOrOnRefresh) {
    load(
        R"({"objects": [{"name": "ball", "position": [0, 0, 5], "components": [{"type": "SphereCollider"}]}]})");
    auto& ball = col<SphereCollider>("ball");
    CastHit hit;
    ball.radius = 2;
    frames(1);
    ASSERT_TRUE(physics().ray_cast({0, 0, 0}, {0, 0, 1}, 20, hit));
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
    ball.radius = 1;
    ball.refresh();
    ASSERT_TRUE(physics().ray_cast({0, 0, 0}, {0, 0, 1}, 20, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
}

TEST_F(Casts, OnlyEnabledCollidersOnActiveObjectsAreHit) {
    load(R"({"objects": [
      {"name": "box", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]},
      {"name": "wall", "position": [0, 0, 9], "components": [{"type": "BoxCollider"}]}
    ]})");
    CastHit hit;
    // Casts afresh at each call, so every check sees the state left by the line before it.
    auto first = [&] {
        return physics().ray_cast({0, 0, 0}, {0, 0, 1}, 20, hit) ? hit.object->name() : "none";
    };
    EXPECT_EQ(first(), "box");
    obj("box").set_active(false);
    EXPECT_EQ(first(), "wall");
    obj("box").set_active(true);
    EXPECT_EQ(first(), "box");
    col("box").set_enabled(false);
    EXPECT_EQ(first(), "wall");
    col("box").set_enabled(true);
    EXPECT_EQ(first(), "box");
    world().destroy(&obj("box"));
    EXPECT_EQ(first(), "wall");
    EXPECT_EQ(physics().collider_count(), 1u);
}

TEST_F(Casts, TriggerVolumesAreHitOnlyWhenAskedFor) {
    load(R"({"objects": [
      {"name": "zone", "position": [0, 0, 3], "components": [{"type": "BoxCollider", "trigger": true}]},
      {"name": "wall", "position": [0, 0, 9], "components": [{"type": "BoxCollider"}]}
    ]})");
    CastHits hits;
    physics().ray_cast_all({0, 0, 0}, {0, 0, 1}, 20, hits);
    EXPECT_EQ(names(hits), "wall");
    // The zone is nearer than the wall, so once triggers are asked for it takes its normal place
    // in the order.
    physics().sphere_cast_all({0, 0, 0}, 0.2f, {0, 0, 1}, 20, hits, {.hit_triggers = true});
    EXPECT_EQ(names(hits), "zone wall");
}

TEST_F(Casts, ShapesAroundTheStartAreNotReported) {
    load(R"({"objects": [
      {"name": "body", "components": [{"type": "CapsuleCollider"}]},
      {"name": "ball", "components": [{"type": "SphereCollider", "radius": 0.3}]},
      {"name": "wall", "position": [0, 0, 9], "components": [{"type": "BoxCollider"}]}
    ]})");
    CastHits hits;
    physics().ray_cast_all({0, 0, 0}, {0, 0, 1}, 20, hits);
    EXPECT_EQ(names(hits), "wall");
    // The swept sphere starts overlapping both.
    physics().sphere_cast_all({0, 0, 0}, 0.4f, {0, 0, 1}, 20, hits);
    EXPECT_EQ(names(hits), "wall");
}

TEST_F(Casts, DirectionsOfAnyLengthMeasureInWorldUnitsAndEmptyCastsFindNothing) {
    load(
        R"({"objects": [{"name": "wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]}]})");
    CastHit hit;
    // The direction is normalised: the sphere travels 4.5 - 0.5 = 4 units, whatever the vector's
    // length of 7.
    ASSERT_TRUE(physics().sphere_cast({0, 0, 0}, 0.5f, {0, 0, 7}, 20, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    ASSERT_TRUE(
        physics().ray_cast({0, 0, 0}, {0, 0, 0.01f}, std::numeric_limits<float>::infinity(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Without a direction, or below with no distance to cover, a cast reports no hit instead of
    // failing.
    EXPECT_FALSE(physics().ray_cast({0, 0, 0}, {0, 0, 0}, 20, hit));
    EXPECT_FALSE(physics().sphere_cast({0, 0, 0}, 0.5f, {0, 0, 1}, 0, hit));
    EXPECT_FALSE(physics().ray_cast({0, 0, 0}, {0, 0, 1}, 4.4f, hit));
    EXPECT_FALSE(physics().line_cast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(physics().line_cast({0, 0, 0}, {0, 0, 4.4f}));
    EXPECT_TRUE(physics().line_cast({0, 0, 0}, {0, 0, 4.6f}));
    // A sphere of no radius is a ray.
    ASSERT_TRUE(physics().sphere_cast({0, 0, 0}, 0, {0, 0, 1}, 20, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

} // namespace
