/*
 * Checks that Shape and DirectionalLight components take their fields from scene text, and that
 * bad shapes are turned down with a message that helps to find the mistake. An unknown kind is
 * refused while the scene loads, whereas the vertices and triangles of a mesh are judged by
 * mesh_valid(), which returns false and puts the reason in the string it is given.
 */
#include <gtest/gtest.h>

#include "platform/visual/directional_light.h"
#include "platform/visual/shape.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class ShapeTest : public WorldTest {};

TEST_F(ShapeTest, SceneFilesGiveShapesAndTheLight) {
    load(R"({"objects": [
      {"name": "Sun", "components": [{"type": "DirectionalLight", "intensity": 0.7, "ambient": [0.1, 0.2, 0.3]}]},
      {"name": "Guard", "components": [{"type": "Shape", "kind": "Capsule", "radius": 0.3, "height": 1.7,
        "center": [0, 0.85, 0], "color": [0.9, 0.1, 0.1, 1]}]},
      {"name": "Rock", "components": [{"type": "Shape", "kind": "Mesh", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
        "triangles": [0, 1, 2], "lit": false}]}]})");
    const Shape& guard = *world().find("Guard")->get_component<Shape>();
    EXPECT_EQ(guard.kind, ShapeKind::Capsule);
    EXPECT_FLOAT_EQ(guard.height, 1.7f);
    EXPECT_EQ(guard.center, glm::vec3(0, 0.85f, 0));
    EXPECT_EQ(guard.color, glm::vec4(0.9f, 0.1f, 0.1f, 1));
    // The scene gives no size for the capsule, so the field has to keep its default of 1 on each
    // axis.
    EXPECT_EQ(guard.size, glm::vec3(1)); // left as made
    const Shape& rock = *world().find("Rock")->get_component<Shape>();
    std::string err;
    EXPECT_TRUE(rock.mesh_valid(err)) << err;
    EXPECT_FALSE(rock.lit);
    EXPECT_FLOAT_EQ(world().find("Sun")->get_component<DirectionalLight>()->intensity, 0.7f);
}

TEST_F(ShapeTest, AnUnknownKindIsRefusedByName) {
    // The loader's error text is taken directly here, since a failed load is what the test wants.
    // It must name both the object and the field.
    std::string err = world().load_scene_text(R"({"objects": [{"name": "Odd", "components": [
      {"type": "Shape", "kind": "Cone"}]}]})");
    EXPECT_NE(err.find("Odd"), std::string::npos) << err;
    EXPECT_NE(err.find("kind"), std::string::npos) << err;
}

TEST_F(ShapeTest, ABrokenMeshSaysWhatIsWrong) {
    Shape s;
    struct Case {
        std::vector<glm::vec3> v;
        std::vector<int> t;
        const char* says;
    } cases[] = {
        {{{0, 0, 0}}, {}, "three vertex indices"},
        {{{0, 0, 0}, {1, 0, 0}}, {0, 1}, "three vertex indices"},
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}, "out of range"},
        {{{0, 0, 0}, {1, 0, 0}, {0, NAN, 0}}, {0, 1, 2}, "not a finite point"},
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, -1, 2}, "out of range"},
    };
    // Each case breaks one rule: no triangles, a count that is not a multiple of three, index 3
    // with vertices 0 to 2, a NaN coordinate, and a negative index. The same Shape is used again,
    // so both lists are replaced every time.
    for (const Case& c : cases) {
        s.vertices = c.v;
        s.triangles = c.t;
        std::string err;
        EXPECT_FALSE(s.mesh_valid(err)) << c.says;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

} // namespace
