/*
 * Turns the player's use action into orders: one path narrows a hit object down to an agent that
 * may be commanded, the other casts a ray along the view and hands the point it meets to the
 * faction registry. No state is kept here; the pause between group orders is measured from a time
 * the registry holds.
 */
#include "kits/npc/PlayerCommands.h"

#include "kits/npc/CharacterBodyPart.h"
#include "kits/npc/FactionRegistry.h"
#include "npc/AI.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace outpost {
namespace {
constexpr float kOrderReach = 500;
constexpr float kOrderInterval = 0.5f;
} // namespace

AI* commandable_agent(SceneObject* hit) {
    if (!hit) return nullptr;
    AI* ai = hit->get_component<AI>();
    if (!ai)
        if (CharacterBodyPart* part = hit->get_component<CharacterBodyPart>()) ai = part->agent();
    if (!ai || ai->factionNum != 1 || !ai->followOnUse || !ai->enabled()) return nullptr;
    return ai;
}

void order_agent(AI& agent) {
    agent.CommandNPC();
}

bool send_followers(World& world, glm::vec3 origin, glm::vec3 direction) {
    SceneObject* manager = world.find("NPC Manager");
    FactionRegistry* registry = manager ? manager->get_component<FactionRegistry>() : nullptr;
    PhysicsWorld* physics = PhysicsWorld::of(world);
    if (!registry || !physics) return false;
    // With a last order at 10.0, calls before 10.5 return false without casting a ray.
    if (world.time().time() < registry->lastFollowerOrderTime + kOrderInterval) return false;
    QueryFilter filter;
    filter.layers = LayerMask::of({0, 10});
    CastHit hit;
    if (!physics->ray_cast(origin, direction, kOrderReach, hit, filter)) return false;
    registry->SendFollowersTo(hit.point);
    return true;
}

} // namespace outpost
