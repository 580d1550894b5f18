/*
 * Checks the axes read out of a quaternion and the rotation built from a forward and an up hint.
 * The first test fixes the convention that the others rest on: x is right, y up and z forward. The
 * look_rotation tests then go from ordinary directions, through agreement with Euler angles, to
 * inputs that do not settle a rotation by themselves.
 */
#include "platform/math/rotation.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "math_expect.h"
#include "platform/math/euler.h"

namespace outpost {
namespace {

using test::same_rotation;
using test::vec_near;

TEST(Rotation, AxesOfATurnedRotation) {
    // This glm::quat constructor takes w first.
    const glm::quat identity(1, 0, 0, 0);
    EXPECT_TRUE(vec_near(right_of(identity), {1, 0, 0}, 1e-6f));
    EXPECT_TRUE(vec_near(up_of(identity), {0, 1, 0}, 1e-6f));
    EXPECT_TRUE(vec_near(forward_of(identity), {0, 0, 1}, 1e-6f));

    const glm::quat yawed = euler_to_quat({0, 90, 0});
    EXPECT_TRUE(vec_near(right_of(yawed), {0, 0, -1}, 1e-6f));
    EXPECT_TRUE(vec_near(up_of(yawed), {0, 1, 0}, 1e-6f));
    EXPECT_TRUE(vec_near(forward_of(yawed), {1, 0, 0}, 1e-6f));
}

TEST(LookRotation, FacesForwardWithUpClosestToTheHint) {
    struct Case {
        glm::vec3 forward;
        glm::vec3 up;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},    {{1, 0, 0}, {0, 1, 0}},      {{0, 0, -5}, {0, 1, 0}},
        {{3, -4, 2}, {0, 1, 0}},   {{1, 1, 1}, {0, 2, 0}},      {{0, 0, 1}, {1, 0, 0}},
        {{1, 0.2f, 0}, {0, 0, 1}}, {{-2, 7, 0.5f}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::str(c.forward) + " up " + test::str(c.up));
        const glm::quat q = look_rotation(c.forward, c.up);
        const glm::vec3 f = glm::normalize(c.forward);
        // The hint need not be a unit vector or square to the forward. For forward (1, 1, 1) and
        // up (0, 2, 0) it becomes (0, 1, 0), and taking out the forward part leaves (-1/3, 2/3,
        // -1/3) before normalizing.
        const glm::vec3 hint = glm::normalize(c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(vec_near(forward_of(q), f, 1e-5f));
        // The closest up to the hint is the hint with its forward part taken out.
        EXPECT_TRUE(vec_near(up_of(q), glm::normalize(hint - f * glm::dot(hint, f)), 1e-5f));
    }
}

TEST(LookRotation, MatchesTheEulerRotationWithoutRoll) {
    // A forward alone carries no roll, so only angles with a roll of 0 can come back.
    for (const glm::vec3 e : {glm::vec3(20, 130, 0), glm::vec3(-60, 300, 0), glm::vec3(0, 45, 0)}) {
        SCOPED_TRACE(test::str(e));
        const glm::quat q = euler_to_quat(e);
        EXPECT_TRUE(same_rotation(look_rotation(forward_of(q)), q, 1e-5f));
    }
}

TEST(LookRotation, ZeroForwardIsIdentity) {
    // A tolerance of 0 asks for the exact identity. Normalizing the zero vector would give NaN,
    // which vec_near fails.
    EXPECT_TRUE(same_rotation(look_rotation({0, 0, 0}), glm::quat(1, 0, 0, 0), 0.0f));
}

// A forward along the up hint leaves roll open; the rotation must still be a clean frame.
TEST(LookRotation, ForwardAlongUpFallsBackToAFrame) {
    // Positive pitch looks down: 90 degrees faces -y and -90 faces +y.
    EXPECT_TRUE(same_rotation(look_rotation({0, -1, 0}), euler_to_quat({90, 0, 0}), 1e-5f));
    EXPECT_TRUE(same_rotation(look_rotation({0, 3, 0}), euler_to_quat({-90, 0, 0}), 1e-5f));

    struct Case {
        glm::vec3 forward;
        glm::vec3 up;
    };
    const Case cases[] = {
        {{1, 0, 0}, {1, 0, 0}}, {{-1, 0, 0}, {1, 0, 0}},    {{0, 0, 2}, {0, 0, -1}},
        {{0, 1, 0}, {0, 0, 0}}, {{0, 1, 1e-9f}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::str(c.forward) + " up " + test::str(c.up));
        const glm::quat q = look_rotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(vec_near(forward_of(q), glm::normalize(c.forward), 1e-5f));
        // Roll is open in these cases, so up is only required to be square to forward.
        EXPECT_NEAR(glm::dot(up_of(q), forward_of(q)), 0.0f, 1e-5f);
    }
}

} // namespace
} // namespace outpost
