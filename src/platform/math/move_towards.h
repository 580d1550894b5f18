#pragma once

#include <glm/vec3.hpp>

namespace outpost {

// current moved by max_delta toward target, or target itself once it is within max_delta,
// so repeated steps land on the target exactly. A negative max_delta moves away.
float move_towards(float current, float target, float max_delta);
glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_delta);

// The same for headings in degrees, turning the shorter way round. Once within reach the
// result is target exactly as given; otherwise it is current +/- max_delta, not wrapped, so
// a heading that is fed back each frame stays continuous.
float move_towards_angle(float current, float target, float max_delta);

} // namespace outpost
