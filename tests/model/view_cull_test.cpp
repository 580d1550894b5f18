#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/model/view_cull.h"

using outpost::model::ViewPlanes;

namespace {

// A camera at the origin looking along +z with 90 degrees across: at 10 m the view is 10 m
// either side, up to 100 m away.
TEST(ViewCull, ASphereIsLeftOutOnlyWhenWhollyOutside) {
    glm::mat4 proj = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
    glm::mat4 view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    ViewPlanes v(proj * view);
    struct Case {
        glm::vec4 sphere;
        bool seen;
    } cases[] = {
        {{0, 0, 10, 1}, true},     // ahead
        {{0, 0, -10, 1}, false},   // behind
        {{0, 0, -0.5f, 1}, true},  // round the eye
        {{12, 0, 10, 1}, false},   // beside the view
        {{10.5f, 0, 10, 1}, true}, // half in at its edge
        {{0, -12, 10, 1}, false},  // below it
        {{0, 0, 102, 1}, false},   // past the far end
        {{0, 0, -50, -1}, true},   // not known: drawn
    };
    for (const Case& c : cases)
        EXPECT_EQ(v.may_see(c.sphere), c.seen)
            << c.sphere.x << " " << c.sphere.y << " " << c.sphere.z << " r " << c.sphere.w;
}

} // namespace
