#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace outpost {

// Euler angles in degrees (x = pitch, y = yaw, z = roll) about the world axes, applied roll
// first, then pitch, then yaw: q = q_y(y) * q_x(x) * q_z(z). Positive x tilts forward down,
// positive y turns forward toward right, positive z turns right toward up.
glm::quat euler_to_quat(glm::vec3 degrees);

// The inverse of euler_to_quat, each angle in [0, 360). Pitch is read in [-90, 90] before
// wrapping, so (-30, 400, 0) reads back as (330, 40, 0). At pitch +/-90 yaw and roll turn
// about the same axis; all of that turn is reported as yaw and roll is 0. q need not be of
// unit length; a zero quaternion reads as no rotation.
//
// Angles within 1e-4 degrees below 360 read as 0: rounding turns a rotation that is really 0
// into 359.99998 otherwise, and callers compare readings to whole numbers.
glm::vec3 quat_to_euler(glm::quat q);

} // namespace outpost
