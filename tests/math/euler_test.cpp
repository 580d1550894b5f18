#include "platform/math/euler.h"

#include <vector>

#include <gtest/gtest.h>

#include "math_expect.h"

namespace outpost {
namespace {

using test::same_rotation;
using test::vec_near;

TEST(Euler, RotatesVectorsAsTheAxesPromise) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 v;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{30, 0, 0}, {0, 0, 1}, {0, -0.5f, 0.8660254f}}, // pitch tilts forward down
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},              // yaw turns forward toward right
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},              // roll turns right toward up
        // Order: roll before yaw takes right to up and yaw leaves it there (yaw first would
        // give (0, 0, -1)); pitch before yaw tilts then turns (yaw first would give (1, 0, 0)).
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        {{30, 90, 0}, {0, 0, 1}, {0.8660254f, -0.5f, 0}},
        // Roll before pitch: right goes to up, then pitch tips up to forward.
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::str(c.euler));
        EXPECT_TRUE(vec_near(euler_to_quat(c.euler) * c.v, c.expected, 1e-5f));
    }
}

TEST(Euler, ReadsBackCanonicalAngles) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{-30, 400, 0}, {330, 40, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        // Whole turns come back as exactly nothing, never as 359.99...
        {{360, 720, -360}, {0, 0, 0}},
        {{0, -0.00005f, 0}, {0, 0, 0}},
        // Pitch past vertical is the same rotation as a smaller pitch facing the other way.
        {{120, 0, 0}, {60, 180, 180}},
        // At the poles roll and yaw turn about the same axis; all of it is reported as yaw.
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::str(c.euler));
        EXPECT_TRUE(vec_near(quat_to_euler(euler_to_quat(c.euler)), c.expected, 1e-3f));
    }
}

// Every reading is in [0, 360) and rebuilds the rotation it came from, including just short
// of and just past the poles where yaw and roll are hardest to tell apart.
TEST(Euler, RoundTripsAcrossTheWholeRange) {
    std::vector<float> pitches;
    for (float a = -720; a <= 720; a += 45) pitches.push_back(a + 7);
    for (float a : {89.9f, 89.99f, 89.999f, 89.9999f, 90.0f, 90.0001f, -89.999f, -90.0f, 270.0f})
        pitches.push_back(a);
    std::vector<float> turns;
    for (float a = -720; a <= 720; a += 45) turns.push_back(a + 11);
    turns.push_back(0);

    int failures = 0;
    for (float x : pitches) {
        for (float y : turns) {
            for (float z : turns) {
                const glm::quat q = euler_to_quat({x, y, z});
                const glm::vec3 e = quat_to_euler(q);
                const bool in_range =
                    e.x >= 0 && e.x < 360 && e.y >= 0 && e.y < 360 && e.z >= 0 && e.z < 360;
                const auto same = same_rotation(euler_to_quat(e), q, 1e-4f);
                if ((!in_range || !same) && ++failures <= 5) {
                    ADD_FAILURE() << test::str({x, y, z}) << " read back as " << test::str(e)
                                  << (in_range ? "" : " (out of range)") << " " << same.message();
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// Quaternions drift from unit length as they are composed frame after frame.
TEST(Euler, ReadingNormalisesTheQuaternion) {
    const glm::quat q = euler_to_quat({20, 50, 70});
    EXPECT_TRUE(vec_near(quat_to_euler(q * 3.0f), {20, 50, 70}, 1e-3f));
    EXPECT_TRUE(vec_near(quat_to_euler(q * 0.9f), {20, 50, 70}, 1e-3f));
    EXPECT_EQ(quat_to_euler(glm::quat(0, 0, 0, 0)), glm::vec3(0));
}

} // namespace
} // namespace outpost
