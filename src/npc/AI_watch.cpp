// The guard and patrol sequences: perception every 0.3 s, the registry's search, going
// home, following the player and walking the route.
#include "npc/AI.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/engine/world.h"
#include "kits/fps/PlayerMotor.h"
#include "kits/npc/FactionRegistry.h"
#include "kits/npc/WaypointRoute.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"

namespace outpost {
namespace {
// Runs the agent's guard and patrol loops, one pass every kPass seconds plus the time any attack
// takes. A pass sets the attack range, perceives, then either awaits AttackTarget or asks the
// registry for a hostile, and moves only once attackTime has passed. Patrol hands over to
// StandWatch when it has no waypoint, finishes its route or reaches an ordered position.
// startPosition carries the post across that change, so it is set before StandWatch starts. Both
// loops end through SpawnNPC once huntPlayer is set.
constexpr float kPass = 0.3f;
}

// Sight counts only with a target, since ChangeFaction clears target but leaves targetVisible as
// it was. Either hearing flag is enough alone.
bool AI::has_attack_reason() const {
    return (target && targetVisible) || heardPlayer || heardTarget;
}

// Tried on each pass until the player, its capsule and the physics world all exist; collisionState
// is set only after the pairs are ignored, so the work is done once.
void AI::switch_off_player_collisions() {
    if (collisionState || !playerObj || !playerObj->active_in_hierarchy()) return;
    PlayerMotor* motor = PlayerMotorComponent.get();
    CapsuleCollider* body = motor ? motor->bodyCapsule.get() : nullptr;
    PhysicsWorld* physics = PhysicsWorld::of(world());
    if (!body || !physics) return;
    for (const Ref<Collider>& c : colliders)
        if (Collider* mine = c.get()) physics->ignore_collision(*mine, *body);
    collisionState = true;
}

void AI::stand_still() {
    speedAmt = 0;
    // The stop lasts until TravelToPoint resumes the agent.
    if (agent) agent->stop();
    SetSpeed(0);
    if (useAnimator) {
        if (Animator* a = AnimatorComponent.get()) {
            if (attackFinished && attackTime < now()) a->set_bool("Idle", true);
            a->set_bool("Walk", false);
            a->set_bool("Run", false);
        }
    } else if (ClipPlayer* c = AnimationComponent.get()) {
        c->cross_fade("idle", 0.3f);
    }
}

// Runs after a player more than twice the arrival distance away, and falls back to a walk
// two seconds after the last run began.
void AI::follow_player_step() {
    // Callers check playerTransform first; it is dereferenced here without a test.
    glm::vec3 player = playerTransform->position();
    // With pickNextDestDist at 2 the agent runs beyond 4. Nearer than that it keeps its speed
    // until two seconds after the last far reading, which stops it switching gait at the boundary.
    if (glm::distance(player, transform().position()) > 2 * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = now();
    } else if (now() > lastRunTime + 2) {
        speedAmt = walkSpeed;
    }
    TravelToPoint(player);
}

Sequence AI::StandWatch() {
    for (;;) {
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        // For six seconds after being attacked the agent reaches six times as far: a range of 20
        // becomes 120. This has to precede CanSeeTarget, which tests against it.
        attackRangeAmt = now() < attackedTime + 6 ? 6 * attackRange : attackRange;
        switch_off_player_collisions();

        CanSeeTarget();
        if (has_attack_reason()) {
            // Awaiting holds this loop until the attack ends, so guarding and attacking do not
            // steer the agent at the same time.
            co_await start_sequence(AttackTarget(), "AttackTarget");
        } else if (FactionRegistry* registry = FactionRegistryComponent.get()) {
            registry->FindNearestHostile(&object(), this, transform().position(), attackRangeAmt,
                                         factionNum);
        }

        if (attackTime < now()) {
            glm::vec3 here = transform().position();
            float player_distance =
                playerTransform ? glm::distance(playerTransform->position(), here) : 0.0f;
            // An order outranks following. orderedMove is not cleared on arrival, so a follower
            // sent to a spot stands there instead of returning to the player.
            if ((!followPlayer || orderedMove) &&
                glm::distance(here, startPosition) > pickNextDestDist) {
                speedAmt = orderedMove ? runSpeed : walkSpeed;
                TravelToPoint(startPosition);
            } else if (followPlayer && !orderedMove && playerTransform &&
                       player_distance > pickNextDestDist) {
                follow_player_step();
            } else {
                stand_still();
            }
        }
        co_await seconds(kPass);
    }
}

Sequence AI::Patrol() {
    for (;;) {
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        WaypointRoute* route = waypointRoute.get();
        if (!curWayPoint || !route) {
            // Started without awaiting: StandWatch takes over and this sequence ends, so the two
            // do not run side by side.
            start_sequence(StandWatch(), "StandWatch");
            co_return;
        }
        // Copied before a new waypoint is picked. The rest of the pass still steers to the old
        // point, and stays valid if the pick returns null; the next pass then goes over to
        // StandWatch.
        glm::vec3 waypointPosition = curWayPoint->position();
        float waypointDist = glm::distance(waypointPosition, transform().position());
        int waypointNumber = route->index_of(curWayPoint.get());
        int count = static_cast<int>(route->waypoints.size());
        bool arrived = waypointDist <= pickNextDestDist;

        // On a route of four this holds for waypoint 3. Until arrival nothing happens here, which
        // keeps the branch below from turning the patrol back.
        if (patrolOnce && waypointNumber == count - 1) {
            if (arrived) {
                speedAmt = 0;
                // The last waypoint becomes the post; otherwise StandWatch would walk the agent
                // back to its earlier startPosition.
                startPosition = waypointPosition;
                start_sequence(StandWatch(), "StandWatch");
                co_return;
            }
        } else if (arrived) {
            // PickNextWaypoint has nothing to offer on a route of one, so arrival turns the patrol
            // into a guard.
            if (count == 1) {
                speedAmt = 0;
                startPosition = waypointPosition;
                start_sequence(StandWatch(), "StandWatch");
                co_return;
            }
            curWayPoint = PickNextWaypoint(curWayPoint, waypointNumber);
            // A spawned agent walks from its first arrival on; before that it runs if walkOnPatrol
            // is off.
            if (spawned) walkOnPatrol = true;
        }

        attackRangeAmt = now() < attackedTime + 6 ? 6 * attackRange : attackRange;
        switch_off_player_collisions();

        CanSeeTarget();
        if (has_attack_reason()) {
            co_await start_sequence(AttackTarget(), "AttackTarget");
            // Pauses here because continue skips the wait at the loop's end, then reads route and
            // range afresh.
            co_await seconds(kPass);
            continue;
        }
        if (FactionRegistry* registry = FactionRegistryComponent.get())
            registry->FindNearestHostile(&object(), this, transform().position(), attackRangeAmt,
                                         factionNum);

        if (attackTime < now()) {
            glm::vec3 here = transform().position();
            if (orderedMove && !followPlayer) {
                if (glm::distance(here, startPosition) <= pickNextDestDist) {
                    stand_still();
                    start_sequence(StandWatch(), "StandWatch");
                    co_return;
                }
                speedAmt = runSpeed;
                TravelToPoint(startPosition);
            } else if (orderedMove == followPlayer) {
                // With the ordered case handled above, equal flags mean neither is set, the plain
                // patrol, or both are, in which case the agent also keeps to its route.
                speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                TravelToPoint(waypointPosition);
            } else if (playerTransform &&
                       glm::distance(playerTransform->position(), here) > pickNextDestDist) {
                follow_player_step();
            } else {
                stand_still();
            }
        }
        co_await seconds(kPass);
    }
}

} // namespace outpost
