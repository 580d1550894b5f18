/*
 * Builds a World from the config it is given, adds the physics, navigation, animation, ad and
 * combat-trace services in that order, and passes ownership to the caller.
 */
#include "platform/world_setup.h"

#include "platform/anim/anim_world.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/physics_world.h"
#include "platform/sdk/ad_networks.h"
#include "platform/visual/combat_traces.h"

namespace outpost {

std::unique_ptr<World> make_world(WorldConfig config) {
    auto world = std::make_unique<World>(std::move(config));
    world->add_service<PhysicsWorld>();
    world->add_service<NavWorld>();
    world->add_service<AnimWorld>();
    world->add_service<AdNetworks>();
    world->add_service<CombatTraces>();
    return world;
}

} // namespace outpost
