#pragma once
#include "platform/engine/component.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"

namespace outpost {

template <class T>
class Describe;

// Moves the player's body: walking, sprinting, leaning, jumping and falling.
class PlayerMotor : public Component {
public:
    Ref<CapsuleCollider> bodyCapsule; // the body; its height sets the agents' aim heights
    Ref<SceneObject> bodyObject; // carries the BodyModel
    Ref<SceneObject> rootObject; // the player object's parent while not detached
    float leanOffset = 0;        // metres along the player's right, signed
    float leanAmount = 0;        // drives the camera's lean roll
    float strafeInput = 0;       // -1 to 1
    bool isSprinting = false;
    bool isMoving = false;
    float fallDistance = 0; // below 1.25 counts as on the ground
    bool isJumping = false;
    bool isCrouching = false;
    bool isProne = false;
    Ref<SceneObject> leanPoint;  // at the head of a player who leans around a corner
    Ref<Collider> leanCollider;  // the lean point's collider
    float heldObjectDropTime = -100; // game time the player last let go of a carried object

    static void describe(Describe<PlayerMotor>& d);
};

} // namespace outpost
