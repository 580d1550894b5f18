#include "platform/math/smooth_damp.h"

#include <gtest/gtest.h>

#include "math_expect.h"

namespace outpost {
namespace {

using test::vec_near;

// The expected values below are worked from the formula by hand. With T = 1 and dt = 0.5:
// w = 2, x = 1, k = 1 / (1 + 1 + 0.48 + 0.235) = 200 / 543.
struct Step {
    float current, target, velocity, max_speed;
    float out, velocity_after;
};

TEST(SmoothDamp, FollowsTheSpringStepByStep) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const Step steps[] = {
        // From rest: tmp = -10, v' = 20k = 4000/543, out = 10 - 20k = 1430/543.
        {0, 10, 0, kInf, 2.6335175f, 7.3664825f},
        // Feeding that back: tmp = -2000/543, out = 10 - 1200000/294849, v' = 1600000/294849.
        {2.6335175f, 10, 7.3664825f, kInf, 5.9301202f, 5.4265064f},
        // Once more: out = 10 - 320000000/160103007, v' = 480000000/160103007.
        {5.9301202f, 10, 5.4265064f, kInf, 8.0012868f, 2.9980699f},
        // The mirror image.
        {0, -10, 0, kInf, -2.6335175f, -7.3664825f},
        // Speed 2 limits the distance to 2: the spring pulls toward 2, not 10.
        // tmp = -2, v' = 4k, out = 2 - 4k.
        {0, 10, 0, 2, 0.5267035f, 1.4732965f},
        // Heading in so fast that the step passes the target: it stops on it.
        // Unchecked, tmp = 4 and out = 1 + 3k = 2.105.
        {0, 1, 10, kInf, 1, 0},
        // Starting on the target there is no way to pass it: the drift is kept and damped.
        // tmp = -0.5, v' = (-1 + 1)k = 0, out = -0.5k.
        {0, 0, -1, kInf, -100.0f / 543, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.current << " -> " << s.target << " v " << s.velocity
                                          << " max " << s.max_speed);
        float v = s.velocity;
        EXPECT_NEAR(smooth_damp(s.current, s.target, v, 1.0f, 0.5f, s.max_speed), s.out, 1e-5f);
        EXPECT_NEAR(v, s.velocity_after, 1e-5f);
    }
}

TEST(SmoothDamp, ZeroSmoothTimeArrivesAtOnce) {
    float v = 0;
    EXPECT_NEAR(smooth_damp(0.0f, 10.0f, v, 0.0f, 1.0f / 60), 10.0f, 1e-3f);
    glm::vec3 vv(0);
    EXPECT_TRUE(vec_near(smooth_damp(glm::vec3(0), glm::vec3(10, -5, 3), vv, 0.0f, 1.0f / 60),
                         {10, -5, 3}, 1e-3f));
}

TEST(SmoothDamp, ZeroTimeStepChangesNothing) {
    float v = 3;
    EXPECT_EQ(smooth_damp(1.0f, 10.0f, v, 0.5f, 0.0f), 1.0f);
    EXPECT_EQ(v, 3.0f);
    glm::vec3 vv(1, 2, 3);
    EXPECT_EQ(smooth_damp(glm::vec3(1), glm::vec3(10), vv, 0.5f, 0.0f), glm::vec3(1));
    EXPECT_EQ(vv, glm::vec3(1, 2, 3));
}

TEST(SmoothDampVector, MatchesTheScalarSpringPerComponent) {
    glm::vec3 v(0);
    const glm::vec3 out = smooth_damp(glm::vec3(0, 4, 0), glm::vec3(10, 4, -10), v, 1.0f, 0.5f);
    EXPECT_TRUE(vec_near(out, {2.6335175f, 4, -2.6335175f}, 1e-5f));
    EXPECT_TRUE(vec_near(v, {7.3664825f, 0, -7.3664825f}, 1e-5f));
}

// Target (6, 8, 0) is 10 away; speed 2 shortens that to 2 along the same line, so each
// component is the scalar clamped step (out 2 - 4k, v' 4k) times 0.6 and 0.8. Clamping each
// component to 2 instead would bend the path toward (1, 1, 0).
TEST(SmoothDampVector, MaxSpeedLimitsTheDistanceNotEachComponent) {
    glm::vec3 v(0);
    const glm::vec3 out = smooth_damp(glm::vec3(0), glm::vec3(6, 8, 0), v, 1.0f, 0.5f, 2.0f);
    EXPECT_TRUE(vec_near(out, {0.3160221f, 0.4213628f, 0}, 1e-5f));
    EXPECT_TRUE(vec_near(v, {0.8839779f, 1.1786372f, 0}, 1e-5f));
}

TEST(SmoothDampVector, OvershootIsJudgedAlongTheApproach) {
    // Straight in too fast: stops on the target.
    glm::vec3 v(10, 0, 0);
    EXPECT_EQ(smooth_damp(glm::vec3(0), glm::vec3(1, 0, 0), v, 1.0f, 0.5f), glm::vec3(1, 0, 0));
    EXPECT_EQ(v, glm::vec3(0));

    // y alone passes its target (to 1 + 3k), but along the approach the step is still short
    // of the target, so nothing snaps; x is the rest step from 0 toward 10.
    v = glm::vec3(0, 10, 0);
    const glm::vec3 out = smooth_damp(glm::vec3(0), glm::vec3(10, 1, 0), v, 1.0f, 0.5f);
    EXPECT_TRUE(vec_near(out, {2.6335175f, 2.1049724f, 0}, 1e-5f));
    EXPECT_TRUE(vec_near(v, {7.3664825f, 0.7366483f, 0}, 1e-5f));
}

} // namespace
} // namespace outpost
