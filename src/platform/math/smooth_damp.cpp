#include "platform/math/smooth_damp.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>

namespace outpost {

namespace {

constexpr float kMinSmoothTime = 0.0001f;

struct Spring {
    float omega;
    float decay; // the cubic approximation of exp(-omega * dt)
};

// How far from the target the spring may start; a negative speed limit means standing still.
float max_change_for(float max_speed, float smooth_time) {
    return std::max(0.0f, max_speed) * std::max(kMinSmoothTime, smooth_time);
}

Spring spring_for(float smooth_time, float dt) {
    const float omega = 2.0f / std::max(kMinSmoothTime, smooth_time);
    const float x = omega * dt;
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

} // namespace

float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed) {
    if (!(dt > 0.0f)) return current;
    const Spring s = spring_for(smooth_time, dt);
    const float max_change = max_change_for(max_speed, smooth_time);
    const float change = std::clamp(current - target, -max_change, max_change);
    // The spring pulls toward the nearer, speed-limited target; only the overshoot test
    // below looks at the real one.
    const float limited_target = current - change;
    const float temp = (velocity + s.omega * change) * dt;
    float next_velocity = (velocity - s.omega * temp) * s.decay;
    float out = limited_target + (change + temp) * s.decay;
    if ((target - current) * (out - target) > 0.0f) {
        // (out - target) / dt with out now on the target: the spring stops there.
        out = target;
        next_velocity = 0.0f;
    }
    velocity = next_velocity;
    return out;
}

glm::vec3 smooth_damp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smooth_time,
                      float dt, float max_speed) {
    if (!(dt > 0.0f)) return current;
    const Spring s = spring_for(smooth_time, dt);
    const float max_change = max_change_for(max_speed, smooth_time);
    glm::vec3 change = current - target;
    if (glm::length2(change) > max_change * max_change) {
        change *= max_change / glm::length(change);
    }
    const glm::vec3 limited_target = current - change;
    const glm::vec3 temp = (velocity + s.omega * change) * dt;
    glm::vec3 next_velocity = (velocity - s.omega * temp) * s.decay;
    glm::vec3 out = limited_target + (change + temp) * s.decay;
    if (glm::dot(target - current, out - target) > 0.0f) {
        out = target;
        next_velocity = glm::vec3(0.0f);
    }
    velocity = next_velocity;
    return out;
}

} // namespace outpost
