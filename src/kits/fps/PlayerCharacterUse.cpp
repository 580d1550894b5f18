// The player's use action: a ray from the view as long as the player's reach, looking for
// agents (layer 13), and the reticle's use icon while one that takes orders is in reach.
// A press orders that agent to follow or stay; a press with none in reach sends the agents
// that follow to where the view meets the level.
#include "kits/fps/PlayerCharacter.h"
#include "kits/fps/PlayerInput.h"
#include "kits/npc/PlayerCommands.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace outpost {

namespace {
constexpr int kAgentLayer = 13;
} // namespace

void PlayerCharacter::UseAction() {
    useIconShown = false;
    useTarget = nullptr;
    Transform* cam = viewCamera.get();
    PhysicsWorld* physics = PhysicsWorld::of(world());
    if (dead || !cam || !physics) return;
    // No source collider: agents switch their collisions with the player's body off, and a
    // query from the body would skip them. The view starts inside the body, which a ray
    // does not report, and the body's layer is not searched.
    QueryFilter f{.layers = LayerMask::of({kAgentLayer}), .hit_triggers = false};
    CastHit hit;
    AI* agent = nullptr; // opaque here: the agent's kit orders it
    if (physics->ray_cast(cam->position(), cam->forward(), useReach, hit, f)) {
        useTarget = hit.object;
        agent = commandable_agent(hit.object.get());
        useIconShown = agent != nullptr;
    }
    const PlayerInput* input = get_component<PlayerInput>();
    if (!input || !input->useDown) return;
    if (agent)
        order_agent(*agent);
    else
        send_followers(world(), cam->position(), cam->forward());
}

} // namespace outpost
