/*
 * Keeps an agent's hit points and turns damage into a reaction, an attack time and in the end
 * death. ApplyDamage lets the agent react first, then subtracts the amount and calls Die at zero
 * or below. Die takes the agent off the faction list and its spawn point, stops its sequences,
 * leaves the replacement and destroys the object.
 */
#include "kits/npc/CharacterHealth.h"

#include "npc/AI.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "kits/npc/FactionRegistry.h"
#include "kits/npc/NpcSpawnPoint.h"
#include "kits/npc/NpcWeapon.h"
#include "platform/nav/nav_agent.h"

namespace outpost {

void CharacterHealth::on_create() {
    // Fixes the full value that react measures against; changing hitPoints later does not move
    // that threshold.
    initialHitPoints = hitPoints;
    if (!AIComponent) AIComponent = get_component<AI>();
}

// Turning on whoever hurt it: only once, only when badly hurt, never for a hunter (which
// has its target) or a blast (which has no aim).
void CharacterHealth::react(AI& ai, const DamageInfo& hit) {
    // This runs before the hit is subtracted, so it judges what earlier hits have left. From 100,
    // a first hit of 50 causes no reaction; the second one finds 50, below 65, and does.
    if (ai.damaged || ai.huntPlayer || !(hitPoints < 0.65f * initialHitPoints) || hit.explosion)
        return;
    SceneObject* attacker = hit.attacker.get();
    if (!attacker) return;
    bool by_player = hit.from_player || attacker == ai.playerObj.get();
    if (by_player) {
        // Returns with `damaged` still unset, so a later hit from an agent of another faction can
        // still turn this one.
        if (ai.ignoreFriendlyFire) return;
        ai.target = ai.playerTransform;
        ai.targetEyeHeight = ai.PlayerAimHeight();
        ai.playerAttacked = true;
        ai.TargetAIComponent = nullptr;
        ai.damaged = true;
        return;
    }
    AI* other = attacker->get_component_in_parent<AI>();
    if (other && other != &ai && other->factionNum != ai.factionNum) {
        ai.target = &other->transform();
        ai.TargetAIComponent = other;
        ai.targetEyeHeight = other->eyeHeight;
        ai.damaged = true;
    }
}

void CharacterHealth::ApplyDamage(const DamageInfo& hit) {
    if (dead) return;
    AI* ai = AIComponent.get();
    if (ai) react(*ai, hit);
    hitPoints -= hit.amount;
    if (ai) ai->attackedTime = world().time().time();
    if (hitPoints <= 0) Die();
}

void CharacterHealth::Damage(float amount) {
    DamageInfo hit;
    hit.amount = amount;
    hit.point = transform().position();
    ApplyDamage(hit);
}

void CharacterHealth::Die() {
    if (dead) return;
    // Set before the steps below, so that a hit or another Die call arriving while they run
    // returns at once.
    dead = true;
    if (AI* ai = AIComponent.get()) {
        if (ai->vocalFx) ai->vocalFx->stop();
        if (ai->FactionRegistryComponent) ai->FactionRegistryComponent->UnregisterAgent(ai);
        // Tells the spawn point now, so the place is freed and the next spawn is put off by at
        // least its spawnDelay from this death.
        if (ai->spawned && ai->NpcSpawnPointComponent) ai->NpcSpawnPointComponent->NpcDied(ai);
        if (ai->agent) ai->agent->stop();
        ai->stop_all_sequences();
        if (ai->NpcWeaponComponent) ai->NpcWeaponComponent->stop_all_sequences();
        // Others that aim at it see a disabled agent and let go at their next look.
        ai->set_enabled(false);
    }
    Transform& body = transform();
    // The pose is read from this object's own transform, so the replacement has to be made before
    // the destroy call.
    if (deadReplacement)
        world().instantiate(*deadReplacement.get(), body.position(), body.rotation());
    world().destroy(&object());
}

void CharacterHealth::describe(Describe<CharacterHealth>& d) {
    d.field("hitPoints", &CharacterHealth::hitPoints)
        .field("AIComponent", &CharacterHealth::AIComponent)
        .field("deadReplacement", &CharacterHealth::deadReplacement)
        .field("dead", &CharacterHealth::dead)
        .field("initialHitPoints", &CharacterHealth::initialHitPoints)
        .op("Damage", &CharacterHealth::Damage)
        .op("Die", &CharacterHealth::Die);
}

} // namespace outpost
