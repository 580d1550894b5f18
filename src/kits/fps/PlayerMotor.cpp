/*
 * Drives the player's body each frame from PlayerInput and the view's yaw. A frame turns the body,
 * changes stance, picks a speed and steps the CharacterMotor, then copies the motor's results into
 * fields for other components, and last eases the eyes and the lean. The order matters: the walk
 * direction needs the new rotation, and the lean needs the fresh grounded state and eye height.
 * Stance flags and capsule height change together, through Crouch, Prone and Stand.
 */
#include "kits/fps/PlayerMotor.h"

#include <algorithm>
#include <cmath>

#include "kits/fps/LookController.h"
#include "kits/fps/PlayerCharacter.h"
#include "kits/fps/PlayerInput.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/math/euler.h"
#include "platform/math/move_towards.h"
#include "platform/nav/character_motor.h"
#include "platform/physics/physics_world.h"

namespace outpost {

namespace {
constexpr float kHeadRadius = 0.2f; // what leaning sweeps sideways to keep the head out of walls
} // namespace

void PlayerMotor::on_start() {
    if (!bodyCapsule) bodyCapsule = get_component<CapsuleCollider>();
    // Starting at the stance's height keeps the eyes from gliding there in the first frames.
    eyeHeight = stance_eye_height();
    PhysicsWorld* physics = PhysicsWorld::of(world());
    // The lean point's collider is the player's too: the body's own sweeps pass through it.
    if (physics && bodyCapsule && leanCollider)
        physics->ignore_collision(*bodyCapsule, *leanCollider);
}

// Both outputs are written even on failure and may be null, so callers must test the result before
// using them.
bool PlayerMotor::parts(CharacterMotor*& motor, CapsuleCollider*& capsule) {
    motor = get_component<CharacterMotor>();
    capsule = bodyCapsule.get();
    return motor && capsule;
}

float PlayerMotor::stance_eye_height() const {
    return isProne ? proneEyeHeight : isCrouching ? crouchEyeHeight : standEyeHeight;
}

// Sweeps the capsule upward by the height it would gain. At scale 1, going from 1.2 to 1.8 sweeps
// 0.6 plus the motor's skin. Shrinking fits without a test, and with no physics world or motor
// there is nothing to test against, so the change is allowed.
bool PlayerMotor::fits(CapsuleCollider& capsule, float height) const {
    float grow = (height - capsule.height) * capsule.transform().lossy_scale().y;
    if (grow <= 0) return true;
    PhysicsWorld* physics = PhysicsWorld::of(world());
    CharacterMotor* motor = get_component<CharacterMotor>();
    if (!physics || !motor) return true;
    glm::vec3 bottom, top;
    float r;
    capsule.world_segment(bottom, top, r);
    CastHit hit;
    QueryFilter f{.layers = motor->layers, .hit_triggers = false, .source = &capsule};
    return !physics->capsule_cast(bottom, top, r, {0, 1, 0}, grow + motor->skin, hit, f);
}

// The centre sits at half the height, which keeps the feet at local y 0: a height of 1.2 has its
// centre at 0.6. All growth is therefore upward, the one direction that fits sweeps. The refresh
// comes after both writes so that it works from the new shape.
void PlayerMotor::set_height(CapsuleCollider& capsule, float height) {
    capsule.height = height;
    capsule.center = {0, height * 0.5f, 0};
    capsule.refresh();
}

bool PlayerMotor::Crouch() {
    CharacterMotor* motor;
    CapsuleCollider* capsule;
    if (!parts(motor, capsule) || isCrouching) return false;
    // Only rising from prone needs headroom here; crouching from a stand shrinks the capsule at
    // the default heights. A refusal leaves the player prone.
    if (isProne && !fits(*capsule, crouchHeight)) return false;
    isProne = false;
    isCrouching = true;
    set_height(*capsule, crouchHeight);
    return true;
}

// Takes no headroom test, since at the default heights prone is the lowest stance.
bool PlayerMotor::Prone() {
    CharacterMotor* motor;
    CapsuleCollider* capsule;
    if (!parts(motor, capsule) || isProne) return false;
    isCrouching = false;
    isProne = true;
    set_height(*capsule, proneHeight);
    return true;
}

bool PlayerMotor::Stand() {
    CharacterMotor* motor;
    CapsuleCollider* capsule;
    if (!parts(motor, capsule) || (!isCrouching && !isProne)) return false;
    // Tested before the flags change, so a player under a low ceiling keeps both stance and
    // capsule.
    if (!fits(*capsule, standHeight)) return false;
    isCrouching = isProne = false;
    set_height(*capsule, standHeight);
    return true;
}

void PlayerMotor::on_frame() {
    CharacterMotor* motor;
    CapsuleCollider* capsule;
    if (!parts(motor, capsule)) return;
    float dt = world().time().delta;
    // Also turns away a NaN delta. Stance and jump presses in such a frame have no effect.
    if (!(dt > 0)) return;
    PlayerCharacter* character = get_component<PlayerCharacter>();
    const PlayerInput* in = get_component<PlayerInput>();
    bool alive = !character || !character->dead;
    // A dead player loses the controls but not the step: the body still falls, and the eyes and
    // lean still settle.
    if (!alive) in = nullptr;

    // Forward is where the view looks.
    LookController* look = character ? character->look.get() : nullptr;
    // Yaw alone is used, so looking up or down does not tilt the walk.
    if (look) transform().set_rotation(euler_to_quat({0, look->yawAngle, 0}));

    // Each key toggles its stance. Crouch is handled first, so pressing both while standing ends
    // in prone.
    if (in && in->crouchDown) isCrouching ? Stand() : Crouch();
    if (in && in->proneDown) isProne ? Stand() : Prone();

    glm::vec2 move = in ? glm::vec2(in->moveAxisX, in->moveAxisY) : glm::vec2(0.0f);
    // Only pushes longer than 1 are shortened: (1, 1) becomes about (0.71, 0.71), while a half
    // push stays at 0.5 and walks at half speed.
    if (glm::length(move) > 1) move = glm::normalize(move);
    strafeInput = move.x;
    bool zoomed = character && character->isZoomed;
    // Sprinting needs some forward push. The grounded state read here is still that of the
    // previous step.
    isSprinting = in && in->sprintHeld && move.y > 0 && !isCrouching && !isProne && !zoomed &&
                  motor->grounded;
    float speed = isProne       ? proneSpeed
                  : isCrouching ? crouchSpeed
                  : isSprinting ? sprintSpeed
                                : walkSpeed;
    glm::vec3 walk = transform().rotation() * glm::vec3(move.x, 0, move.y) * speed;

    // From prone it takes two presses to stand and a third to jump, and a press blocked by a
    // ceiling does not jump either. The speed was chosen above, so a stance changed here sets the
    // pace from the next frame.
    if (in && in->jumpDown) {
        // Getting up comes before leaving the ground: prone to crouch, crouch to standing.
        if (isProne)
            Crouch();
        else if (isCrouching)
            Stand();
        else
            motor->jump(jumpSpeed);
    }
    motor->step(walk, dt);

    // Copied after the step, so later readers get this frame's outcome.
    grounded = motor->grounded;
    isJumping = motor->jumping;
    fallDistance = motor->fall_distance;
    glm::vec3 v = motor->velocity;
    // Vertical speed is left out, so falling straight down does not count as moving.
    isMoving = glm::length(glm::vec2(v.x, v.z)) > 0.1f;
    // The capsule changes at once but the eyes follow at stanceSpeed: from 1.6 down to 1.0 at 3
    // metres per second takes 0.2 seconds.
    eyeHeight = move_towards(eyeHeight, stance_eye_height(), stanceSpeed * dt);
    lean(in, *motor, dt);
}

void PlayerMotor::lean(const PlayerInput* in, const CharacterMotor& motor, float dt) {
    // When leaning is not allowed the target is 0, so the lean eases back instead of snapping.
    float wanted = (in && !isSprinting && !isProne && grounded) ? in->leanAxis : 0.0f;
    leanAmount = move_towards(leanAmount, wanted, leanSpeed * dt);
    float offset = leanAmount * leanDistance;
    glm::vec3 head = transform().transform_point({0, eyeHeight, 0});
    PhysicsWorld* physics = PhysicsWorld::of(world());
    if (physics && std::fabs(offset) > 1e-4f) {
        glm::vec3 side = transform().right() * (offset > 0 ? 1.0f : -1.0f);
        CastHit hit;
        QueryFilter f{.layers = motor.layers, .hit_triggers = false, .source = bodyCapsule.get()};
        // A wall shortens the lean and keeps its side: a hit 0.3 away with a skin of 0.02 leaves
        // 0.28. leanAmount is not shortened, so the camera's roll keeps its full value.
        if (physics->sphere_cast(head, kHeadRadius, side, std::fabs(offset), hit, f))
            offset = std::copysign(std::max(0.0f, hit.distance - motor.skin), offset);
    }
    leanOffset = offset;
    // Placed every frame, even with no lean, so the point also follows the eyes through stance
    // changes.
    if (SceneObject* p = leanPoint.get())
        p->transform().set_position(transform().transform_point({leanOffset, eyeHeight, 0}));
}

void PlayerMotor::describe(Describe<PlayerMotor>& d) {
    d.field("bodyCapsule", &PlayerMotor::bodyCapsule)
        .field("bodyObject", &PlayerMotor::bodyObject)
        .field("rootObject", &PlayerMotor::rootObject)
        .field("leanOffset", &PlayerMotor::leanOffset)
        .field("leanAmount", &PlayerMotor::leanAmount)
        .field("strafeInput", &PlayerMotor::strafeInput)
        .field("isSprinting", &PlayerMotor::isSprinting)
        .field("isMoving", &PlayerMotor::isMoving)
        .field("fallDistance", &PlayerMotor::fallDistance)
        .field("isJumping", &PlayerMotor::isJumping)
        .field("isCrouching", &PlayerMotor::isCrouching)
        .field("isProne", &PlayerMotor::isProne)
        .field("leanPoint", &PlayerMotor::leanPoint)
        .field("leanCollider", &PlayerMotor::leanCollider)
        .field("heldObjectDropTime", &PlayerMotor::heldObjectDropTime)
        .field("walkSpeed", &PlayerMotor::walkSpeed)
        .field("sprintSpeed", &PlayerMotor::sprintSpeed)
        .field("crouchSpeed", &PlayerMotor::crouchSpeed)
        .field("proneSpeed", &PlayerMotor::proneSpeed)
        .field("jumpSpeed", &PlayerMotor::jumpSpeed)
        .field("standHeight", &PlayerMotor::standHeight)
        .field("crouchHeight", &PlayerMotor::crouchHeight)
        .field("proneHeight", &PlayerMotor::proneHeight)
        .field("standEyeHeight", &PlayerMotor::standEyeHeight)
        .field("crouchEyeHeight", &PlayerMotor::crouchEyeHeight)
        .field("proneEyeHeight", &PlayerMotor::proneEyeHeight)
        .field("eyeHeight", &PlayerMotor::eyeHeight)
        .field("stanceSpeed", &PlayerMotor::stanceSpeed)
        .field("leanDistance", &PlayerMotor::leanDistance)
        .field("leanSpeed", &PlayerMotor::leanSpeed)
        .field("grounded", &PlayerMotor::grounded)
        .op("Crouch", &PlayerMotor::Crouch)
        .op("Prone", &PlayerMotor::Prone)
        .op("Stand", &PlayerMotor::Stand);
}

} // namespace outpost
