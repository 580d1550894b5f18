#pragma once
#include "platform/engine/component.h"
#include "kits/damage.h"
#include "kits/npc/CharacterHealth.h"

namespace outpost {

class AI;
template <class T>
class Describe;

// A collider of an agent's body (head, torso, limbs) that passes the hits it takes on to
// the agent's hit points, scaled for the part.
class CharacterBodyPart : public Component, public Damageable {
public:
    Ref<CharacterHealth> characterHealth; // the nearest one up the hierarchy when none is set
    float damageFactor = 1;

    void on_create() override;
    void ApplyDamage(const DamageInfo& hit) override;
    // The agent this part belongs to, if any.
    AI* agent() const;

    static void describe(Describe<CharacterBodyPart>& d);
};

} // namespace outpost
