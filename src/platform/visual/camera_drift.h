#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;

// Lets a camera drift slowly about where it starts, as a menu's view over a battlefield does:
// it turns `yaw` degrees either way and slides `sway` metres either way along its right, once
// over `period` seconds of game time. While `hold` is active it rests where it started (so a
// model shown in front of it is framed as placed).
class CameraDrift : public Component {
public:
    float yaw = 8;
    float sway = 1;
    float period = 40;
    Ref<SceneObject> hold;

    void on_start() override;
    void on_frame() override;

    static void describe(Describe<CameraDrift>& d);

private:
    glm::vec3 home_position_{0.0f};
    glm::quat home_rotation_{1, 0, 0, 0};
    double phase_ = 0; // seconds along the drift
};

} // namespace outpost
