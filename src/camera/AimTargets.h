#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/layer_mask.h"
#include "platform/engine/ref.h"
#include "platform/physics/cast_hit.h"

namespace outpost {

class AI;
class Collider;
class FactionRegistry;
class SceneObject;
class Transform;
class World;

// A foe the view could be aimed at.
struct AimTarget {
    Ref<SceneObject> object;
    glm::vec3 body{0.0f}; // the middle of what can be hit of it
    float distance = 0;   // from the eye
    float offset = 0;     // degrees between the view's centre and the body
    float half_width = 0; // degrees its body spans either side of its middle, as seen
    glm::vec2 turn{0.0f}; // the turn from the view's centre to the body: yaw right, pitch up
};

// What lies under and near the view's centre that a player may aim at: enemy soldiers that
// live and agents of another side that stand, never a friend. A foe counts only in sight,
// by the agents' own rule: the line from the eye to it, on the layers their sight tests,
// meets the foe before anything but the looker's own body.
class AimTargets {
public:
    // The foes within `cone` degrees of `forward` and `range` metres of `eye`, in sight,
    // the nearest to the view's centre first. `looker` is the root of the player's body.
    const std::vector<AimTarget>& find(World& w, const Transform& looker, glm::vec3 eye,
                                       glm::vec3 forward, float cone, float range);

    // The foe whose part the first thing along `dir` within `range` is, on `layers` (a
    // gun's), the looker's own colliders passed; nullptr when it is anything else or nothing.
    SceneObject* foe_along(World& w, const Transform& looker, glm::vec3 eye, glm::vec3 dir,
                           float range, LayerMask layers);
    // Whether the first thing along `dir`, as for foe_along, is part of a standing friend.
    bool friend_along(World& w, const Transform& looker, glm::vec3 eye, glm::vec3 dir, float range,
                      LayerMask layers);

    // The layers the agents' sight tests, which the player's sight here tests too.
    static LayerMask sight_layers();

    // Whether the first thing the line from `eye` to `point` meets, on the sight layers and
    // passing the looker's own body, is part of `target` (nothing in between counts too).
    bool in_sight(World& w, const Transform& looker, glm::vec3 eye, glm::vec3 point,
                  const Transform& target);

private:
    // The first thing along `dir` within `range` on `layers`, the looker's own passed.
    SceneObject* first_along(World& w, const Transform& looker, glm::vec3 eye, glm::vec3 dir,
                             float range, LayerMask layers);
    void consider(World& w, SceneObject& foe, const Transform& looker, glm::vec3 eye,
                  glm::vec3 forward, float cone, float range);

    std::vector<AimTarget> found_;
    std::vector<SceneObject*> tagged_;
    std::vector<Collider*> colliders_;
    CastHits hits_;
    Ref<FactionRegistry> registry_; // found once a scene
};

// The foe an object hit by a shot is part of (a living soldier's hierarchy or a standing
// agent of another side), or nullptr; a friend is none.
SceneObject* foe_of(SceneObject& hit);

// The middle of an object's solid colliders (its position 1.2 m up when it has none), and
// in `head` the middle of its head's collider (the body's middle when it has none).
glm::vec3 body_middle(const SceneObject& o, std::vector<Collider*>& scratch, glm::vec3* head,
                      bool* has_head = nullptr);

} // namespace outpost
