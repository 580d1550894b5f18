#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// The scene's one light, shining along its object's forward axis, and the ambient light
// that reaches the faces it does not. The first enabled one on an active object counts.
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
    // Shadows fall within `shadow_range` metres of the camera, where the play is.
    bool shadows = true;
    float shadow_range = 30;

    static void describe(Describe<DirectionalLight>& d);
};

} // namespace outpost
