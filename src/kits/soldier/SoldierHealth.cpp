/*
 * Damage, a single kill and the scene-wide kill all end in Kill, whose `dead` flag lets the death
 * steps run once; the object itself outlives them by removeDelay.
 */
#include "kits/soldier/SoldierHealth.h"

#include <vector>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "kits/minimap/MinimapIcon.h"
#include "kits/soldier/SoldierBrain.h"
#include "platform/nav/nav_agent.h"

namespace outpost {

void SoldierHealth::ApplyDamage(float amount) {
    // Written as a negated comparison so that a NaN amount is turned away together with zero and
    // negative ones.
    if (dead || !(amount > 0)) return;
    health -= amount;
    if (health <= 0) Kill();
}

void SoldierHealth::Kill() {
    if (dead) return;
    dead = true;
    if (MinimapIcon* icon = get_component<MinimapIcon>()) icon->Hide();
    if (SoldierBrain* brain = get_component<SoldierBrain>()) brain->set_enabled(false);
    if (NavAgent* agent = get_component<NavAgent>()) agent->stop();
    world().destroy_after(&object(), removeDelay);
}

void SoldierHealth::KillAll() {
    std::vector<SoldierHealth*> all;
    world().find_components(all);
    // Soldiers still lying in the scene may be in the list too; Kill returns at once for them.
    for (SoldierHealth* s : all) s->Kill();
}

void SoldierHealth::describe(Describe<SoldierHealth>& d) {
    d.field("health", &SoldierHealth::health)
        .field("dead", &SoldierHealth::dead)
        .field("removeDelay", &SoldierHealth::removeDelay)
        .op("ApplyDamage", &SoldierHealth::ApplyDamage)
        .op("Kill", &SoldierHealth::Kill)
        .op("KillAll", &SoldierHealth::KillAll);
}

} // namespace outpost
