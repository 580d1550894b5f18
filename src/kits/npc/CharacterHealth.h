#pragma once
#include "platform/engine/assets.h"
#include "platform/engine/component.h"
#include "platform/engine/prefab.h"
#include "kits/damage.h"

namespace outpost {

class AI;
template <class T>
class Describe;

// An agent's hit points. Hits come straight from a weapon or through the agent's body
// parts; the agent turns on whoever hurt it badly, and at 0 the agent dies here (it has no
// death logic of its own).
class CharacterHealth : public Component, public Damageable {
public:
    float hitPoints = 100;
    Ref<AI> AIComponent;       // the agent; the one on this object when none is set
    PrefabRef deadReplacement; // left in the agent's place (a limp body); none leaves nothing
    bool dead = false;
    float initialHitPoints = 0; // hit points when the agent came to life

    void on_create() override;

    void ApplyDamage(const DamageInfo& hit) override;
    // A hit from nobody in particular (console, level logic).
    void Damage(float amount);
    void Die();

    static void describe(Describe<CharacterHealth>& d);

private:
    void react(AI& ai, const DamageInfo& hit);
};

} // namespace outpost
