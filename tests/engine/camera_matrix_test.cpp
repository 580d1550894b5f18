#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class CameraMatrices : public WorldTest {};

// The matrices put a point where world_to_viewport says it is: right of the camera on the
// right of the picture, above it at the top, in front of it within the depth range.
TEST_F(CameraMatrices, AgreeWithTheViewportMapping) {
    load(R"({"objects": [{"name": "Cam", "position": [1, 2, -3], "rotation": [10, 30, 0],
      "components": [{"type": "Camera", "field_of_view": 50, "aspect": 1.5}]}]})");
    Camera& cam = *world().find("Cam")->get_component<Camera>();
    glm::mat4 vp = cam.projection_matrix() * cam.view_matrix();
    Transform& t = cam.transform();
    const glm::vec3 points[] = {
        t.position() + t.forward() * 10.0f + t.right() * 2.0f,
        t.position() + t.forward() * 5.0f - t.right() * 1.0f + t.up() * 1.5f,
        t.position() + t.forward() * 50.0f - t.up() * 7.0f,
    };
    for (glm::vec3 p : points) {
        glm::vec4 clip = vp * glm::vec4(p, 1);
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        glm::vec3 v = cam.world_to_viewport(p);
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4);
        EXPECT_GT(ndc.z, -1);
        EXPECT_LT(ndc.z, 1);
    }
    glm::vec4 right = vp * glm::vec4(t.position() + t.forward() * 10.0f + t.right(), 1);
    EXPECT_GT(right.x / right.w, 0);
}

} // namespace
