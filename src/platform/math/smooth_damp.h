#pragma once

#include <limits>

#include <glm/vec3.hpp>

namespace outpost {

// A critically damped spring from current toward target reaching it in roughly smooth_time
// seconds. velocity is the spring's state, kept by the caller between frames. A max_speed
// limits how far away the target is allowed to seem, so the approach never runs faster
// than it. A smooth_time of 0 reaches the target within a frame; a dt of 0 (or less)
// changes nothing.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed = std::numeric_limits<float>::infinity());

// Per component, except that max_speed limits the length of the distance to the target and
// the step counts as overshooting when it passes the target along the line of approach.
glm::vec3 smooth_damp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smooth_time,
                      float dt, float max_speed = std::numeric_limits<float>::infinity());

} // namespace outpost
