#pragma once
#include "platform/engine/component.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"

namespace outpost {

class CharacterMotor;
class PlayerCharacter;
class PlayerInput;
template <class T>
class Describe;

// Moves the player's body through the platform's CharacterMotor on the same object:
// walking, sprinting, crouching, prone, jumping and falling, and leaning round corners.
// The body faces the view's yaw, so that forward is where the camera looks. Without a
// CharacterMotor and a capsule it does nothing, and its fields are whatever others write.
class PlayerMotor : public Component {
public:
    Ref<CapsuleCollider> bodyCapsule; // the body; its height sets the agents' aim heights
    Ref<SceneObject> bodyObject;      // carries the BodyModel
    Ref<SceneObject> rootObject;      // the player object's parent while not detached
    float leanOffset = 0;             // metres along the player's right, signed
    float leanAmount = 0;             // drives the camera's lean roll
    float strafeInput = 0;            // -1 to 1
    bool isSprinting = false;
    bool isMoving = false;
    float fallDistance = 0; // below 1.25 counts as on the ground
    bool isJumping = false;
    bool isCrouching = false;
    bool isProne = false;
    Ref<SceneObject> leanPoint; // at the head of a player who leans around a corner
    Ref<Collider> leanCollider; // the lean point's collider
    // Game time the player last let go of a carried object. Nothing is carried in this game,
    // so it keeps its "long ago" value for the agents that read it.
    float heldObjectDropTime = -100;

    float walkSpeed = 4; // metres per second
    float sprintSpeed = 6.5f;
    float crouchSpeed = 2;
    float proneSpeed = 0.8f;
    float jumpSpeed = 6;      // upward, at the jump's start
    float standHeight = 1.8f; // capsule heights of the stances
    float crouchHeight = 1.2f;
    float proneHeight = 0.8f;
    float standEyeHeight = 1.6f; // eye heights above the feet
    float crouchEyeHeight = 1.0f;
    float proneEyeHeight = 0.45f;
    float eyeHeight = 1.6f; // now, easing toward the stance's
    float stanceSpeed = 3;  // metres per second the eyes move between stances
    float leanDistance = 0.5f;
    float leanSpeed = 4; // lean amount per second
    bool grounded = false;

    void on_start() override;
    void on_frame() override;

    // Stance changes; standing up needs headroom. False when it cannot happen.
    bool Crouch();
    bool Prone();
    bool Stand();

    static void describe(Describe<PlayerMotor>& d);

private:
    bool parts(CharacterMotor*& motor, CapsuleCollider*& capsule);
    bool fits(CapsuleCollider& capsule, float height) const;
    void set_height(CapsuleCollider& capsule, float height);
    void lean(const PlayerInput* in, const CharacterMotor& motor, float dt);
    float stance_eye_height() const;
};

} // namespace outpost
