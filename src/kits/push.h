#pragma once
#include <glm/glm.hpp>

namespace outpost {

class SceneObject;

// Nudges the body that `hit` belongs to (the nearest object at or above it that walks: a
// character motor, or a navigation agent) by `offset`, sliding a character along what it
// meets. Something without a body stays where it is.
void push_body(SceneObject& hit, glm::vec3 offset);

} // namespace outpost
