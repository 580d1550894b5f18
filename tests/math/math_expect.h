/*
 * Helpers for the math tests that answer with a gtest AssertionResult, so a failed EXPECT_TRUE
 * prints the values and the tolerance. Vectors are compared component by component, and rotations
 * by sending the basis vectors through that same comparison.
 */
#pragma once

#include <cmath>
#include <sstream>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace outpost::test {

inline std::string str(glm::vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline ::testing::AssertionResult vec_near(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    const glm::vec3 d = actual - expected;
    // The tolerance bounds each component, not the distance. The bound is inclusive, so a
    // tolerance of 0 still passes equal values, and a NaN fails.
    if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << str(actual) << " is not within " << tolerance << " of " << str(expected);
}

// Two quaternions are the same rotation when they move every basis vector alike; q and -q
// compare equal.
inline ::testing::AssertionResult same_rotation(glm::quat a, glm::quat b, float tolerance = 1e-4f) {
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}) {
        auto r = vec_near(a * axis, b * axis, tolerance);
        if (!r) return r << " for basis vector " << str(axis);
    }
    return ::testing::AssertionSuccess();
}

} // namespace outpost::test
