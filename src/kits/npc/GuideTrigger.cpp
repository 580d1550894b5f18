/*
 * Runs one leg of a guided walk in two stages, told apart by `triggered`. It first waits for the
 * player to overlap its volume and sends the agent off, then waits for the agent to come near the
 * goal, turns it to the player and switches its own object off. The agent's `followed` flag is
 * shared by the triggers that use it: set on departure, cleared on arrival.
 */
#include "kits/npc/GuideTrigger.h"

#include "npc/AI.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace outpost {

void GuideTrigger::on_start() {
    volume_ = get_component<Collider>();
    if (AI* ai = npcToGuide.get()) {
        // This also makes FactionRegistry::SendFollowersTo pass the agent over, so an order to
        // followers does not pull it off the route.
        ai->leadPlayer = true;
        ai->followOnUse = false;
    }
}

void GuideTrigger::on_frame() {
    AI* ai = npcToGuide.get();
    if (!ai || !goal) return;
    if (!triggered) {
        Collider* v = volume_.get();
        PhysicsWorld* physics = PhysicsWorld::of(world());
        QueryFilter filter;
        if (!v || !physics || !physics->overlaps_tag(*v, "Player", filter)) return;
        triggered = true;
        // An agent already leading gets no new order or line, and the next trigger is not
        // activated from here; this one goes straight to waiting for the arrival.
        if (!ai->followed) {
            ai->GoToPosition(goal->position(), runToGoal);
            if (!guideSnds.empty()) {
                int pick = world().random().range(0, static_cast<int>(guideSnds.size()));
                ai->Speak(guideSnds[static_cast<size_t>(pick)]);
            }
            if (SceneObject* next = nextTrigger.get()) next->set_active(true);
            ai->followed = true;
        }
        return;
    }
    if (glm::distance(ai->transform().position(), goal->position()) > ai->pickNextDestDist) return;
    ai->cancelRotate = false;
    if (ai->playerTransform) ai->StartRotateTowards(ai->playerTransform->position(), 10, 2, false);
    ai->followed = false;
    object().set_active(false);
}

void GuideTrigger::describe(Describe<GuideTrigger>& d) {
    d.field("npcToGuide", &GuideTrigger::npcToGuide)
        .field("goal", &GuideTrigger::goal)
        .field("runToGoal", &GuideTrigger::runToGoal)
        .field("guideSnds", &GuideTrigger::guideSnds)
        .field("nextTrigger", &GuideTrigger::nextTrigger)
        .field("triggered", &GuideTrigger::triggered);
}

} // namespace outpost
