// Travel, the movement animation, the waypoint order, ordered moves and faction changes.
#include "npc/AI.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/engine/world.h"
#include "kits/npc/WaypointRoute.h"
#include "platform/nav/nav_agent.h"

namespace outpost {

// Turns a wanted speed into travel, animation and footstep timing, and chooses where a patrol goes
// next. TravelToPoint reads speedAmt, so callers set that first; it gives the nav agent its
// destination before SetSpeed asks whether there is a path. SetSpeed also sets stepInterval, which
// the yaw and footstep sequences read. Orders and faction changes only write fields that the watch
// loops act on in a later pass.
void AI::TravelToPoint(glm::vec3 position) {
    if (!attackFinished) return; // a shot cycle holds the agent where it stands
    NavAgent* a = agent.get();
    if (!a) return;
    a->set_destination(position);
    a->resume();
    a->speed = speedAmt;
    SetSpeed(speedAmt);
}

void AI::SetSpeed(float speed) {
    NavAgent* a = agent.get();
    bool path = a && a->has_path();
    Animator* anim = useAnimator ? AnimatorComponent.get() : nullptr;
    ClipPlayer* clips = useAnimator ? nullptr : AnimationComponent.get();
    // Without a path even a high speed falls through to idle. A speed equal to walkSpeed walks;
    // only a greater one runs.
    if (speed > walkSpeed && path) {
        if (anim) {
            anim->set_bool("Attacking", false);
            anim->set_bool("Run", true);
            anim->set_bool("Walk", false);
            anim->set_bool("Idle", false);
            anim->set_bool("Attacking", false);
        }
        if (clips) clips->cross_fade("run", 0.3f);
        stepInterval = runStepTime;
    } else if (speed > 0 && path) {
        if (anim) {
            anim->set_bool("Attacking", false);
            anim->set_bool("Walk", true);
            anim->set_bool("Idle", false);
            anim->set_bool("Run", false);
            anim->set_bool("Attacking", false);
        }
        if (clips) clips->cross_fade("walk", 0.3f);
        stepInterval = walkStepTime;
    } else {
        if (anim) {
            // While a shot cycle runs or attackTime lies ahead, Attacking keeps its value and Idle
            // is held off, so standing still does not cut the attack pose short.
            if (attackFinished && attackTime < now()) {
                anim->set_bool("Idle", true);
                anim->set_bool("Attacking", false);
            } else {
                anim->set_bool("Idle", false);
            }
            anim->set_bool("Walk", false);
            anim->set_bool("Run", false);
        }
        if (clips) clips->cross_fade("idle", 0.3f);
        // PlayFootSteps plays only for an interval above zero, so -1 silences the steps; it also
        // turns the model back to idleYaw.
        stepInterval = -1;
    }
}

// Walks the route back and forth, with the direction kept in countBackwards between calls. Three
// waypoints give 0, 1, 2, 1, 0, 1: at either end the direction flips and the neighbour is
// returned, so no end is picked twice running.
Ref<Transform> AI::PickNextWaypoint(Ref<Transform> currentWaypoint, int curWaypointNumber) {
    (void)currentWaypoint;
    WaypointRoute* route = waypointRoute.get();
    if (!route) return nullptr;
    int n = static_cast<int>(route->waypoints.size());
    int next;
    if (countBackwards) {
        if (curWaypointNumber != 0) {
            next = curWaypointNumber - 1;
        } else {
            countBackwards = false;
            next = 1;
        }
    } else if (curWaypointNumber < n - 1) {
        next = curWaypointNumber + 1;
    } else {
        countBackwards = true;
        next = curWaypointNumber - 1;
    }
    // A route of one waypoint has no next one.
    if (next < 0 || next >= n) return nullptr;
    return route->waypoints[static_cast<size_t>(next)];
}

// startPosition is also the post a guard returns to, so the order moves that post for good. With
// runToPos false a guard walks there, and one that follows the player keeps following.
void AI::GoToPosition(glm::vec3 position, bool runToPos) {
    startPosition = position;
    orderedMove = runToPos;
    cancelRotate = true;
}

void AI::ChangeFaction(int factionChange) {
    target = nullptr;
    factionNum = factionChange;
}

} // namespace outpost
