#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace outpost {

// a + (b - a) * t with t clamped to [0, 1].
float lerp(float a, float b, float t);
glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t);
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);

// a + (b - a) * t for any t, for extrapolating past either end.
float lerp_unclamped(float a, float b, float t);
glm::vec2 lerp_unclamped(glm::vec2 a, glm::vec2 b, float t);
glm::vec3 lerp_unclamped(glm::vec3 a, glm::vec3 b, float t);

// Spherical interpolation with t clamped to [0, 1], along the shorter arc (b is negated when
// the two point into opposite hemispheres); the result is normalised.
glm::quat slerp(glm::quat a, glm::quat b, float t);

} // namespace outpost
