// What the eye holds is drawn with a field of view of its own: the projection keeps the
// camera's shape and clip planes, and a point moved for the camera lands where the held
// picture shows it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/model/first_person_view.h"

using namespace outpost;

namespace {

glm::vec3 ndc(const glm::mat4& view_proj, glm::vec3 p) {
    glm::vec4 c = view_proj * glm::vec4(p, 1);
    return glm::vec3(c) / c.w;
}

TEST(FirstPersonView, KeepsTheCamerasAspectAndClipPlanesWithItsOwnFieldOfView) {
    glm::mat4 camera = glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.05f, 1000.0f);
    glm::mat4 held = model::first_person_projection(camera, 45);
    glm::mat4 want = glm::perspective(glm::radians(45.0f), 16.0f / 9, 0.05f, 1000.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(held[c][r], want[c][r], 1e-4f) << c << r;
}

TEST(FirstPersonView, APointMovedForTheCameraIsSeenWhereTheHeldViewShowsIt) {
    glm::mat4 camera = glm::perspective(glm::radians(70.0f), 1.5f, 0.05f, 500.0f);
    glm::mat4 view = glm::lookAt(glm::vec3(3, 1.6f, -2), glm::vec3(4, 1.2f, 5), glm::vec3(0, 1, 0));
    const float fov = 50;
    glm::mat4 held = model::first_person_projection(camera, fov);
    for (glm::vec3 muzzle : {glm::vec3(3.3f, 1.4f, -1.2f), glm::vec3(3.6f, 1.5f, 0.0f)}) {
        glm::vec3 seen = model::seen_by_camera(view, camera, fov, muzzle);
        glm::vec3 a = ndc(held * view, muzzle), b = ndc(camera * view, seen);
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-5f); // as far off, so it sorts with the gun it belongs to
        EXPECT_GT(glm::length(seen - muzzle), 0.01f); // a narrower held view: moved outward
    }
}

} // namespace
