#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// A view into the scene. Viewport points run from (0, 0) at the bottom left to (1, 1) at
// the top right, with z the distance in front of the camera.
class Camera : public Component {
public:
    float field_of_view = 60; // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000;
    float aspect = 16.0f / 9.0f;
    bool orthographic = false;
    float orthographic_size = 5; // half the view's height
    glm::vec4 background{0.42f, 0.55f, 0.68f, 1}; // what the window clears the view to

    glm::vec3 world_to_viewport(glm::vec3 world_point) const;
    glm::mat4 view_matrix() const;
    glm::mat4 projection_matrix() const;

    static void describe(Describe<Camera>& d);
};

} // namespace outpost
