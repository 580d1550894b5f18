#pragma once

#include <glm/vec3.hpp>

namespace outpost {

// The angle in degrees, in [0, 180], between two directions, from the clamped dot product of
// their normalised forms. 0 when either is (nearly) zero, which has no direction.
float angle_between(glm::vec3 a, glm::vec3 b);

} // namespace outpost
