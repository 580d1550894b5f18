#pragma once
#include <glm/gtc/quaternion.hpp>

#include "kits/fps/AssistedAim.h"
#include "platform/engine/component.h"

namespace outpost {

class PlayerInput;
template <class T>
class Describe;

// Turns the camera's pivot (its own object) from look input, accumulating yaw and pitch.
// The pivot's rotation is baseRotation x yawRotation x pitchRotation, built from the angles
// plus the recoil that shots add and that wears off by itself.
class LookController : public Component {
public:
    float yawAngle = 0;   // degrees
    float pitchAngle = 0; // degrees, positive upward
    float recoilPitch = 0;
    float recoilYaw = 0;
    float yawDelta = 0; // the turn of the last frame, degrees
    glm::quat yawRotation{1, 0, 0, 0};
    glm::quat pitchRotation{1, 0, 0, 0};
    glm::quat baseRotation{1, 0, 0, 0};
    float lastMovedTime = 0; // game time of a change of view forced from outside
    bool orbitMode = false;  // only accumulate the angles; the camera turns the pivot
    bool idleOrbit = false;  // the camera circles on its own while the player is idle

    Ref<PlayerInput> input; // none: the first PlayerInput of the scene
    float sensitivity = 2;  // degrees per look unit
    float zoomSensitivity = 1;
    float minPitch = -80;
    float maxPitch = 80;
    float recoilReturn = 6; // share of the recoil worn off per second, times the recoil
    bool zoomed = false;    // set by the player while aiming through the sights
    AssistedAim assist;     // for a thumb's look, as the player's input asks

    void on_start() override;
    void on_frame() override;
    // Adds a kick to the view, in degrees.
    void AddRecoil(float pitch, float yaw);

    static void describe(Describe<LookController>& d);

private:
    // The turn as the aim assist leaves it, seen from the player's view.
    glm::vec2 assisted(const PlayerInput& in, glm::vec2 turn, float dt);
    // Fills yawRotation and pitchRotation from the angles and recoil; the pivot's rotation.
    glm::quat view_rotation();
};

} // namespace outpost
