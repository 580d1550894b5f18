/*
 * Forwards hits on one body collider to the agent's CharacterHealth with the amount scaled, and
 * reaches the agent through that same reference.
 */
#include "kits/npc/CharacterBodyPart.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void CharacterBodyPart::on_create() {
    if (!characterHealth) characterHealth = object().get_component_in_parent<CharacterHealth>();
}

void CharacterBodyPart::ApplyDamage(const DamageInfo& hit) {
    CharacterHealth* health = characterHealth.get();
    if (!health) return;
    // Only the amount changes; the attacker and the explosion flag go along as they came, since
    // CharacterHealth reads them to choose a reaction. With a factor of 2, a hit of 15 arrives as
    // 30.
    DamageInfo scaled = hit;
    scaled.amount *= damageFactor;
    health->ApplyDamage(scaled);
}

AI* CharacterBodyPart::agent() const {
    CharacterHealth* health = characterHealth.get();
    return health ? health->AIComponent.get() : nullptr;
}

void CharacterBodyPart::describe(Describe<CharacterBodyPart>& d) {
    d.field("characterHealth", &CharacterBodyPart::characterHealth)
        .field("damageFactor", &CharacterBodyPart::damageFactor);
}

} // namespace outpost
