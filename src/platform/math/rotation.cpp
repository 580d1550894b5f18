/*
 * Builds a right, up and forward basis from cross products and turns it into a unit quaternion,
 * with a fixed axis in place of the up hint where the hint fails.
 */
#include "platform/math/rotation.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>
#include <glm/mat3x3.hpp>

namespace outpost {

namespace {

constexpr float kZeroLength2 = 1e-12f;
constexpr float kParallelSin = 1e-6f;

glm::vec3 fallback_right(glm::vec3 f) {
    // World x unless forward runs along it; -z is then right of a forward of +x.
    const glm::vec3 hint =
        std::abs(f.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, -1.0f);
    return glm::normalize(hint - f * glm::dot(f, hint));
}

} // namespace

glm::quat look_rotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::length2(forward) < kZeroLength2) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = glm::normalize(forward);

    glm::vec3 right(0.0f);
    if (glm::length2(up) >= kZeroLength2) right = glm::cross(glm::normalize(up), f);
    // Both inputs of the cross product are unit vectors, so its length is the sine of the angle
    // between them. A zero up leaves right at zero and lands here too.
    if (glm::length(right) < kParallelSin) {
        right = fallback_right(f);
    } else {
        right = glm::normalize(right);
    }
    const glm::vec3 true_up = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, true_up, f)));
}

} // namespace outpost
