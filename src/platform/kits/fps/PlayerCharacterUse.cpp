// The player's use action: a ray from the view as long as the player's reach, looking for
// agents (layer 13), and the reticle's use icon while one is in reach.
#include "platform/engine/world.h"
#include "platform/kits/fps/PlayerCharacter.h"
#include "platform/kits/fps/PlayerMotor.h"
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
    const PlayerMotor* motor = get_component<PlayerMotor>();
    QueryFilter f{.layers = LayerMask::of({kAgentLayer}),
                  .hit_triggers = false,
                  .source = motor ? motor->bodyCapsule.get() : nullptr};
    CastHit hit;
    if (!physics->ray_cast(cam->position(), cam->forward(), useReach, hit, f)) return;
    useTarget = hit.object;
    useIconShown = true;
    // Commanding agents belongs here: which agents show the icon, the order given to the
    // agent hit when the use control goes down, and sending followers to a point.
}

} // namespace outpost
