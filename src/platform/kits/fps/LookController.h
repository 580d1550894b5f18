#pragma once
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Turns the camera's pivot from look input, accumulating yaw and pitch.
class LookController : public Component {
public:
    float yawAngle = 0;   // degrees
    float pitchAngle = 0; // degrees, positive upward
    float recoilPitch = 0;
    float recoilYaw = 0;
    float yawDelta = 0;
    glm::quat yawRotation{1, 0, 0, 0};
    glm::quat pitchRotation{1, 0, 0, 0};
    glm::quat baseRotation{1, 0, 0, 0};
    float lastMovedTime = 0; // game time of a change of view forced from outside
    bool orbitMode = false;  // only accumulate the angles; the camera turns the pivot
    bool idleOrbit = false;  // the camera circles on its own while the player is idle

    static void describe(Describe<LookController>& d);
};

} // namespace outpost
