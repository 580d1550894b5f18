/*
 * Checks linear blending of floats and vectors and spherical blending of rotations. The clamped
 * forms must hold at the ends when t leaves 0 to 1, while the unclamped ones carry on along the
 * line. Rotations are compared through same_rotation, because a quaternion and its negative stand
 * for the same turn.
 */
#include "platform/math/interpolation.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "math_expect.h"
#include "platform/math/euler.h"

namespace outpost {
namespace {

using test::same_rotation;
using test::vec_near;

TEST(Lerp, ClampsTButUnclampedExtrapolates) {
    struct Case {
        float a, b, t, clamped, unclamped;
    };
    // From 2 to 6 the step is 4: t of -1 gives -2 unclamped and 1.5 gives 8, while the clamped
    // results stay at 2 and 6.
    const Case cases[] = {
        {2, 6, 0.25f, 3, 3}, {2, 6, 0, 2, 2},    {2, 6, 1, 6, 6},
        {2, 6, -1, 2, -2},   {2, 6, 1.5f, 6, 8}, {6, 2, 0.75f, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b << " at " << c.t);
        EXPECT_FLOAT_EQ(lerp(c.a, c.b, c.t), c.clamped);
        EXPECT_FLOAT_EQ(lerp_unclamped(c.a, c.b, c.t), c.unclamped);
    }
}

TEST(Lerp, VectorsBlendEveryComponent) {
    EXPECT_TRUE(vec_near(lerp(glm::vec3(0, 2, -4), glm::vec3(4, 2, 4), 0.25f), {1, 2, -2}, 1e-6f));
    // A t of 3 is clamped to 1, so the end vector comes back.
    EXPECT_TRUE(vec_near(lerp(glm::vec3(0, 2, -4), glm::vec3(4, 2, 4), 3.0f), {4, 2, 4}, 1e-6f));
    EXPECT_TRUE(
        vec_near(lerp_unclamped(glm::vec3(0), glm::vec3(1, 2, 3), -1.0f), {-1, -2, -3}, 1e-6f));
    const glm::vec2 v = lerp(glm::vec2(1, 1), glm::vec2(3, -1), 0.5f);
    EXPECT_FLOAT_EQ(v.x, 2);
    EXPECT_FLOAT_EQ(v.y, 0);
    const glm::vec2 w = lerp_unclamped(glm::vec2(1, 1), glm::vec2(3, -1), 2.0f);
    EXPECT_FLOAT_EQ(w.x, 5);
    EXPECT_FLOAT_EQ(w.y, -3);
}

TEST(Slerp, ClampsTAndFollowsTheArc) {
    const glm::quat a = euler_to_quat({0, 0, 0});
    const glm::quat b = euler_to_quat({0, 90, 0});
    struct Case {
        float t;
        float yaw;
    };
    // The yaw must be 90 times the clamped t. The third is the telling case: a straight blend that
    // is then normalised also gives 45 at the half, but about 29.3 instead of 30 here.
    for (const Case c :
         {Case{-1, 0}, Case{0, 0}, Case{0.5f, 45}, Case{1.0f / 3, 30}, Case{1, 90}, Case{2, 90}}) {
        SCOPED_TRACE(c.t);
        const glm::quat q = slerp(a, b, c.t);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        EXPECT_TRUE(same_rotation(q, euler_to_quat({0, c.yaw, 0}), 1e-5f));
    }
}

// -b is the same rotation as b, but blending toward it naively goes the long way round
// (135 degrees at the halfway point instead of 45).
TEST(Slerp, TakesTheShorterArc) {
    const glm::quat a = euler_to_quat({0, 0, 0});
    const glm::quat b = euler_to_quat({0, 90, 0});
    EXPECT_TRUE(same_rotation(slerp(a, -b, 0.5f), euler_to_quat({0, 45, 0}), 1e-5f));
    // The negated input is now the start, so the shorter arc must be found whichever end carries
    // the sign.
    EXPECT_TRUE(same_rotation(slerp(-a, b, 0.25f), euler_to_quat({0, 22.5f, 0}), 1e-5f));
    // 300 degrees of yaw is 60 the other way.
    EXPECT_TRUE(same_rotation(slerp(a, euler_to_quat({0, 300, 0}), 0.5f),
                              euler_to_quat({0, -30, 0}), 1e-5f));
}

TEST(Slerp, NearlyEqualRotationsStayFinite) {
    const glm::quat a = euler_to_quat({10, 20, 30});
    // With almost no arc between the ends, dividing by its sine would be 0 / 0 or close to it. The
    // -a case reaches the same point only after the sign is flipped.
    const glm::quat cases[] = {a, -a, euler_to_quat({10, 20, 30.0001f}),
                               euler_to_quat({10.01f, 20, 30})};
    for (const glm::quat& b : cases) {
        for (float t : {0.0f, 0.3f, 1.0f}) {
            const glm::quat q = slerp(a, b, t);
            ASSERT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
            EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
            // Each b is within about 0.01 degrees of a, so every t must give nearly a.
            EXPECT_TRUE(same_rotation(q, a, 1e-3f));
        }
    }
}

} // namespace
} // namespace outpost
