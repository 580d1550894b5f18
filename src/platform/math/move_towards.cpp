/*
 * Steps a number, a point or a heading toward a target by a limited amount; the heading form
 * reduces to the scalar one.
 */
#include "platform/math/move_towards.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/math/angles.h"

namespace outpost {

float move_towards(float current, float target, float max_delta) {
    const float diff = target - current;
    if (std::abs(diff) <= max_delta) return target;
    return current + std::copysign(max_delta, diff);
}

glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_delta) {
    const glm::vec3 diff = target - current;
    const float distance = glm::length(diff);
    // The zero test matters when max_delta is negative: 0 <= -1 fails, and the division below
    // would be 0 / 0.
    if (distance <= max_delta || distance == 0.0f) return target;
    return current + diff / distance * max_delta;
}

float move_towards_angle(float current, float target, float max_delta) {
    const float delta = delta_angle(current, target);
    if (std::abs(delta) <= max_delta) return target;
    // From 350 to 10 by 5, delta is 20, so this heads for 370 and gives 355.
    return move_towards(current, current + delta, max_delta);
}

} // namespace outpost
