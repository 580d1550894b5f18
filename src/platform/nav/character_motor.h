#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/layer_mask.h"

namespace outpost {

class CapsuleCollider;
class PhysicsWorld;
template <class T>
class Describe;

// Walks the CapsuleCollider on its object through the world: slides along walls, climbs
// steps up to `step_offset`, follows the ground down steps while grounded, falls under
// gravity and jumps. Ground is any collider on `layers` no steeper than `max_slope`, or the
// navigation mesh where no collider is found. Colliders switched off against the capsule
// are walked through. The kits call step() once a frame; nothing moves on its own.
class CharacterMotor : public Component {
public:
    float gravity = 20;       // units per second squared, downward
    float step_offset = 0.3f; // highest step walked up
    float max_slope = 45;     // degrees
    float skin = 0.02f;       // gap kept to surfaces
    LayerMask layers = LayerMask::all();

    // what the last step found
    bool grounded = false;
    bool jumping = false;     // from a jump until the next landing
    float vertical_speed = 0; // up is positive
    float fall_distance = 0;  // below the highest point since leaving the ground; 0 on it
    glm::vec3 velocity{0.0f}; // of the last step, as moved
    glm::vec3 ground_normal{0, 1, 0};

    // One frame: walk at `walk_velocity` (its vertical part is ignored) for `dt` seconds
    // of game time, with gravity, steps and a jump begun by jump().
    void step(glm::vec3 walk_velocity, float dt);
    // Leaves the ground at `speed` upward; false when not grounded.
    bool jump(float speed);
    // Moves by `motion` sliding along what it meets (no gravity, no steps); returns the
    // motion made.
    glm::vec3 move(glm::vec3 motion);

    CapsuleCollider* capsule() const;

    static void describe(Describe<CharacterMotor>& d);

private:
    struct Body;
    bool body(Body& b);
    glm::vec3 slide(const Body& b, glm::vec3 from, glm::vec3 motion);
    float sweep(const Body& b, glm::vec3 at, glm::vec3 dir, float distance,
                glm::vec3* normal = nullptr);
    // Walkable ground within `reach` below `pos`: how far down (`got`) and its normal.
    bool ground_below(const Body& b, glm::vec3 pos, float reach, float& got, glm::vec3& n);
    bool reported_ = false;
    float air_top_ = 0; // highest feet height since leaving the ground
};

} // namespace outpost
