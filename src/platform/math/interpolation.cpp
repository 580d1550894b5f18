#include "platform/math/interpolation.h"

#include <algorithm>
#include <cmath>

namespace outpost {

namespace {

// Above this cosine the arc is too short for sin(theta) to divide by safely; a straight
// blend differs from the arc by far less than float precision there.
constexpr float kNearlyEqualCos = 0.9995f;

float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

} // namespace

float lerp(float a, float b, float t) {
    return lerp_unclamped(a, b, clamp01(t));
}
glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t) {
    return lerp_unclamped(a, b, clamp01(t));
}
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) {
    return lerp_unclamped(a, b, clamp01(t));
}

float lerp_unclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
glm::vec2 lerp_unclamped(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * t;
}
glm::vec3 lerp_unclamped(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * t;
}

glm::quat slerp(glm::quat a, glm::quat b, float t) {
    t = clamp01(t);
    float cos_theta = glm::dot(a, b);
    if (cos_theta < 0.0f) {
        b = -b;
        cos_theta = -cos_theta;
    }
    if (cos_theta > kNearlyEqualCos) return glm::normalize(a + (b - a) * t);
    const float theta = std::acos(cos_theta);
    const float sin_theta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sin_theta;
    const float wb = std::sin(t * theta) / sin_theta;
    return glm::normalize(a * wa + b * wb);
}

} // namespace outpost
