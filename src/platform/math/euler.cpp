#include "platform/math/euler.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

namespace outpost {

namespace {

constexpr double kSnapDegrees = 1e-4;

// Below this cos(pitch) the forward vector is straight up or down and its yaw is rounding
// noise; a float quaternion carries about 1e-7 of that.
constexpr double kGimbalCos = 1e-6;

float wrap_degrees(double radians) {
    double d = std::fmod(glm::degrees(radians), 360.0);
    if (d < 0.0) d += 360.0;
    if (d >= 360.0 - kSnapDegrees) d = 0.0;
    return static_cast<float>(d);
}

} // namespace

glm::quat euler_to_quat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

glm::vec3 quat_to_euler(glm::quat q) {
    // The matrix form assumes a unit quaternion; a drifted one would read as a different
    // rotation. A zero quaternion normalises to the identity.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    const glm::dvec3 right = m[0];
    const glm::dvec3 up = m[1];
    const glm::dvec3 forward = m[2];

    // forward = (cos x sin y, -sin x, cos x cos y); atan2 keeps pitch exact near the poles
    // where asin(-forward.y) loses most of its digits.
    const double cos_pitch = std::hypot(forward.x, forward.z);
    double pitch = std::atan2(-forward.y, cos_pitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cos_pitch < kGimbalCos) {
        pitch = pitch > 0.0 ? glm::half_pi<double>() : -glm::half_pi<double>();
        // With roll 0, right = (cos y, 0, -sin y) at either pole.
        yaw = std::atan2(-right.z, right.x);
    } else {
        yaw = std::atan2(forward.x, forward.z);
        // right.y = sin z cos x and up.y = cos z cos x.
        roll = std::atan2(right.y, up.y);
    }
    return {wrap_degrees(pitch), wrap_degrees(yaw), wrap_degrees(roll)};
}

} // namespace outpost
