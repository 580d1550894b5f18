/*
 * Checks that a step toward a target goes no further than the given length and lands on the target
 * exactly once it is within reach, for floats, vectors and angles in degrees. The scalar and angle
 * cases run from tables, with a trace that names the failing row.
 */
#include "platform/math/move_towards.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "math_expect.h"

namespace outpost {
namespace {

using test::vec_near;

TEST(MoveTowards, StepsOrLandsOnTheTarget) {
    struct Case {
        float current, target, step, expected;
    };
    const Case cases[] = {
        {0, 10, 3, 3}, {0, -10, 3, -3}, {9, 10, 3, 10},     {10, 10, 3, 10},
        {0, 3, 3, 3},  {5, 0, 0, 5},    {0, 0.1f, 1, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target << " by " << c.step);
        EXPECT_EQ(move_towards(c.current, c.target, c.step), c.expected);
    }
}

TEST(MoveTowards, RepeatedStepsEndExactlyOnTheTarget) {
    float x = 0;
    glm::vec3 v(0);
    const glm::vec3 goal(0.3f, -0.7f, 0.1f);
    // Ten steps of 0.1 cover the float and eight the vector, which is about 0.77 long. The spare
    // steps take up rounding and show that a value on its target stays there.
    for (int i = 0; i < 12; ++i) {
        x = move_towards(x, 1.0f, 0.1f);
        v = move_towards(v, goal, 0.1f);
    }
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(v, goal);
}

TEST(MoveTowards, VectorStepsAlongTheLineByTheStepLength) {
    const glm::vec3 next = move_towards(glm::vec3(1, 1, 1), glm::vec3(4, 5, 1), 2.0f);
    // The way is (3, 4, 0), 5 long, so a step of 2 covers 2/5 of it: 1.2 in x and 1.6 in y.
    EXPECT_TRUE(vec_near(next, {1 + 1.2f, 1 + 1.6f, 1}, 1e-6f));
    EXPECT_EQ(move_towards(glm::vec3(1, 1, 1), glm::vec3(4, 5, 1), 5.0f), glm::vec3(4, 5, 1));
    // With no distance left there is no direction to divide out.
    EXPECT_EQ(move_towards(glm::vec3(2), glm::vec3(2), 0.0f), glm::vec3(2));
    EXPECT_EQ(move_towards(glm::vec3(2), glm::vec3(2), -1.0f), glm::vec3(2));
}

TEST(MoveTowardsAngle, TurnsTheShorterWay) {
    struct Case {
        float current, target, step, expected;
    };
    const Case cases[] = {
        {350, 10, 5, 355}, // across 0 going up
        {10, 350, 5, 5},   // across 0 going down
        {350, 10, 30, 10}, // within reach: the target exactly
        {0, 270, 45, -45}, // 270 is 90 the other way; not wrapped
        {0, 180, 10, 10},  // half a turn goes the positive way
        {10, 370, 5, 370}, // already facing it
        {720, 10, 4, 724},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target << " by " << c.step);
        EXPECT_FLOAT_EQ(move_towards_angle(c.current, c.target, c.step), c.expected);
    }
}

} // namespace
} // namespace outpost
