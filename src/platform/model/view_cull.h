#pragma once
#include <glm/glm.hpp>

namespace outpost::model {

// The six planes of what a view-projection matrix sees, each (normal, distance) with the
// normal pointing inwards and of unit length.
struct ViewPlanes {
    glm::vec4 planes[6];
    explicit ViewPlanes(const glm::mat4& view_proj);
    // Whether any of a sphere (centre xyz, radius w) may be in view; a negative radius is a
    // sphere not known, always in view.
    bool may_see(glm::vec4 sphere) const;
};

} // namespace outpost::model
