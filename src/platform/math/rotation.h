#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace outpost {

// x is right, y is up, z is forward.
inline glm::vec3 right_of(glm::quat q) {
    return q * glm::vec3(1.0f, 0.0f, 0.0f);
}
inline glm::vec3 up_of(glm::quat q) {
    return q * glm::vec3(0.0f, 1.0f, 0.0f);
}
inline glm::vec3 forward_of(glm::quat q) {
    return q * glm::vec3(0.0f, 0.0f, 1.0f);
}

// The rotation whose forward is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity. When forward is parallel to `up` (or `up` is zero) the
// up hint says nothing about roll, so roll is chosen to keep right along world x where it
// can: looking straight down then matches pitching 90 degrees from the identity.
glm::quat look_rotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

} // namespace outpost
