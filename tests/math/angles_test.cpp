/*
 * Checks the angle helpers with tables of inputs and expected results: wrapping a value into a
 * range, the signed turn from one angle to another, and the unsigned angle between two vectors.
 * Each table mixes ordinary values with the edges where rounding or a missing direction could
 * spoil the result.
 */
#include "platform/math/angles.h"

#include <gtest/gtest.h>

#include "math_expect.h"
#include "platform/math/vector_angle.h"

namespace outpost {
namespace {

TEST(Repeat, WrapsIntoZeroToLength) {
    struct Case {
        float t, length, expected;
    };
    // The result is at least 0 and below the length, so 720 in 360 gives 0, not 360. A zero or
    // negative length gives 0.
    const Case cases[] = {
        {370, 360, 10},
        {-10, 360, 350},
        {720, 360, 0},
        {0, 360, 0},
        {5.5f, 2, 1.5f},
        {-0.5f, 2, 1.5f},
        // Rounds to 360.0f when computed naively.
        {-1e-6f, 360, 0},
        {5, 0, 0},
        {5, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.t << " in " << c.length);
        EXPECT_FLOAT_EQ(repeat(c.t, c.length), c.expected);
    }
}

TEST(DeltaAngle, ShortestSignedTurn) {
    struct Case {
        float a, b, expected;
    };
    // Results lie above -180 and up to 180, so a half turn is +180 whichever way it is asked. From
    // -400 to 400 is 800, less two whole turns: 80.
    const Case cases[] = {
        {0, 190, -170}, {350, 10, 20}, {10, 350, -20},  {0, 180, 180}, {180, 0, 180},
        {0, -180, 180}, {30, 750, 0},  {-400, 400, 80}, {0, 179, 179}, {0, 181, -179},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " to " << c.b);
        EXPECT_NEAR(delta_angle(c.a, c.b), c.expected, 1e-4f);
    }
}

TEST(AngleBetween, DegreesBetweenDirections) {
    struct Case {
        glm::vec3 a, b;
        float expected;
    };
    // Vector lengths do not matter: (0, -1, 1.732) has length 2, and its cosine with +z is 0.866,
    // giving 30.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90},
        {{1, 0, 0}, {-3, 0, 0}, 180},
        {{1, 0, 0}, {2, 0, 0}, 0},
        {{1, 1, 0}, {5, 0, 0}, 45},
        {{1, 2, 3}, {1, 2, 3}, 0},
        {{0, 0, 1}, {0, -1, 1.7320508f}, 30},
        // Its normalised dot with itself rounds to just above 1, outside acos.
        {{-4.89861965f, -0.0912982598f, -1.01017869f},
         {-4.89861965f, -0.0912982598f, -1.01017869f},
         0},
        // No direction, no angle.
        {{0, 0, 0}, {1, 0, 0}, 0},
        {{1, 0, 0}, {0, 0, 0}, 0},
        {{0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::str(c.a) + " " + test::str(c.b));
        EXPECT_NEAR(angle_between(c.a, c.b), c.expected, 1e-4f);
    }
}

} // namespace
} // namespace outpost
