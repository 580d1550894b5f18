#include "platform/math/vector_angle.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace outpost {

namespace {
constexpr double kZeroLength = 1e-6;
}

float angle_between(glm::vec3 a, glm::vec3 b) {
    // In double: near 0 degrees acos is so steep that the float rounding of a unit vector's
    // dot with itself reads as a couple of hundredths of a degree.
    const glm::dvec3 da(a);
    const glm::dvec3 db(b);
    const double la = glm::length(da);
    const double lb = glm::length(db);
    if (la < kZeroLength || lb < kZeroLength) return 0.0f;
    const double cos_angle = std::clamp(glm::dot(da / la, db / lb), -1.0, 1.0);
    return static_cast<float>(glm::degrees(std::acos(cos_angle)));
}

} // namespace outpost
