#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Moves the player's body: walking, sprinting, leaning, jumping and falling.
class PlayerMotor : public Component {
public:
    Ref<SceneObject> bodyObject; // carries the BodyModel
    Ref<SceneObject> rootObject; // the player object's parent while not detached
    float leanOffset = 0;        // metres along the player's right, signed
    float leanAmount = 0;        // drives the camera's lean roll
    float strafeInput = 0;       // -1 to 1
    bool isSprinting = false;
    bool isMoving = false;
    float fallDistance = 0; // below 1.25 counts as on the ground
    bool isJumping = false;

    static void describe(Describe<PlayerMotor>& d);
};

} // namespace outpost
