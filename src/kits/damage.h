#pragma once
#include <glm/glm.hpp>

#include "platform/engine/ref.h"

namespace outpost {

class SceneObject;

// One hit as the kits' weapons pass it on.
struct DamageInfo {
    float amount = 0;
    glm::vec3 point{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    Ref<SceneObject> attacker;   // the shooter's object; none when unknown
    bool from_player = false;    // fired by the player
    bool explosion = false;
};

// What a weapon damages on the objects it hits: a character's hit points, a body part that
// passes hits on to its owner, the player. Components take damage by deriving from this
// beside Component; a weapon finds them with dynamic_cast on the hit object's components.
// (Soldiers' hit boxes are not Damageable: the player's weapon classes those hits itself.)
class Damageable {
public:
    virtual ~Damageable() = default;
    virtual void ApplyDamage(const DamageInfo& hit) = 0;
};

} // namespace outpost
