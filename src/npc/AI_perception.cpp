// How the agent hears and sees its target, and how it runs toward a remembered one.
#include <cmath>

#include "npc/AI.h"

#include "platform/engine/world.h"
#include "kits/fps/Firearm.h"
#include "kits/fps/PlayerMotor.h"
#include "kits/fps/WeaponInventory.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/physics_world.h"

namespace outpost {

// Tests what the agent perceives and leaves the answer in targetVisible, heardPlayer and
// heardTarget, which has_attack_reason reads. A call first drops a target that is gone, then lets
// perceive_player listen for shots and choose between the player and the lean point, and last runs
// sight_test on what is targeted. attackRangeAmt must be set before the call, as both helpers
// measure against it. SearchTarget is the separate step that runs toward a remembered target.
void AI::CanSeeTarget() {
    float t = now();
    if (t < spawnTime + 1) return; // settling after a spawn

    // Both references are cleared together: a disabled TargetAIComponent left in place would end
    // every later call here, and the agent would perceive nothing more.
    if ((TargetAIComponent && !TargetAIComponent->enabled()) ||
        (target && !target->object().active_in_hierarchy())) {
        target = nullptr;
        TargetAIComponent = nullptr;
        targetVisible = false;
        heardTarget = false;
        return;
    }

    // A shot just heard is reason enough to attack, so the sight test is skipped and targetVisible
    // keeps its earlier value.
    if (perceive_player()) return;

    Transform* tgt = target.get();
    // sight_test dereferences the target, hence the extra check on tgt: an agent can still be
    // alive after it was dropped as target.
    if (!(is_player(tgt) || is_lean(tgt) || (agent_target_alive() && tgt))) {
        targetVisible = false;
        return;
    }
    sight_test();
}

// Player tracking: hearing a shot, a hunter's fixed target, the lean point. True when the
// agent heard the player and the test ends there.
bool AI::perceive_player() {
    PlayerMotor* motor = PlayerMotorComponent.get();
    // Faction 1 ignores the player until playerAttacked is set; other factions need no
    // provocation.
    if (!(factionNum != 1 || playerAttacked) || !motor || !motor->bodyCapsule || !playerTransform)
        return false;
    float t = now();
    float aim = PlayerAimHeight();
    Transform* lean = LeanTransform();
    float distance = glm::distance(EyePoint(), playerTransform->position() + upVec * aim);
    Transform* tgt = target.get();

    WeaponInventory* inventory = WeaponInventoryComponent.get();
    Firearm* gun = inventory ? inventory->currentFirearm.get() : nullptr;
    // heardPlayer works as a latch: while it is set, no further shot is handled here. An agent
    // busy with another agent does not listen, nor does one within 2.5 s of the player dropping a
    // held object.
    if (!heardPlayer && !huntPlayer && t > motor->heldObjectDropTime + 2.5f &&
        distance < listenRange && (is_player(tgt) || is_lean(tgt) || !tgt) && gun) {
        FirearmComponent = gun;
        // A shot stays audible for two seconds, so a periodic test cannot miss it: one fired at 10
        // is still heard at 11.9.
        if (t < gun->lastShotTime + 2 && !gun->isSilenced) {
            if (is_lean(tgt)) {
                targetEyeHeight = 0;
                pursueTarget = true;
            } else {
                target = playerTransform;
                targetEyeHeight = aim;
            }
            timeout = t + 6;
            heardPlayer = true;
            return true;
        }
    }

    if (huntPlayer) {
        target = playerTransform;
        targetEyeHeight = aim;
    }

    // Aim moves to the lean point only for an agent already alerted, and returns once the player
    // is close or upright. At distance 5 a leanAmount of -0.3 counts as 0.3, so either side works.
    // The two conditions exclude each other, so the target cannot flip twice in one call.
    if (distance < attackRangeAmt && lean) {
        float leaning = std::abs(motor->leanAmount);
        if (distance > 2 && leaning > 0.1f && is_player(target.get()) &&
            (t < attackedTime + 6 || heardPlayer)) {
            target = lean;
            targetEyeHeight = 0;
        }
        if ((distance < 2 || leaning < 0.1f) && is_lean(target.get())) {
            target = playerTransform;
            targetEyeHeight = aim;
        }
    }
    return false;
}

void AI::sight_test() {
    float t = now();
    Transform* tgt = target.get();
    glm::vec3 eye = EyePoint();
    targetPos = tgt->position() + tgt->up() * targetEyeHeight;
    targetDistance = glm::distance(eye, targetPos);
    glm::vec3 to = targetPos - eye;
    // A target exactly at the eye gets a zero direction instead of a division by zero; its dot
    // product of 0 then passes the facing test.
    targetDirection = targetDistance > 0 ? to / targetDistance : glm::vec3(0.0f);

    if (targetDistance > attackRangeAmt) {
        sightBlocked = true;
        targetVisible = false;
        return;
    }

    PhysicsWorld* physics = PhysicsWorld::of(world());
    QueryFilter filter;
    filter.layers = searchMask;
    float agent_radius = agent ? agent->radius : 0.0f;
    hits.clear();
    if (physics) {
        // The probe is thinner for the lean point than for the body: an agent radius of 0.5 gives
        // spheres of 0.05 and 0.175. Other agents are tested with a plain ray.
        if (is_player(tgt))
            physics->sphere_cast_all(eye, 0.35f * agent_radius, targetDirection, targetDistance,
                                     hits, filter);
        else if (is_lean(tgt))
            physics->sphere_cast_all(eye, 0.1f * agent_radius, targetDirection, targetDistance,
                                     hits, filter);
        else
            physics->ray_cast_all(eye, targetDirection, targetDistance, hits, filter);
    }
    sightBlocked = false;

    PlayerMotor* motor = PlayerMotorComponent.get();
    // Only an unalerted agent has a blind side. Hunting, a running timeout, an attack in the last
    // six seconds, a heard shot or a sprinting player each skip this test.
    if (!huntPlayer && timeout < t && attackedTime + 6 < t && is_player(tgt) && !heardPlayer &&
        !(motor && motor->isSprinting)) {
        // More than about 116.7 degrees off the agent's facing.
        if (glm::dot(targetDirection, transform().forward()) < -0.45f) {
            sightBlocked = true;
            playerIsBehind = true;
            targetVisible = false;
            return;
        }
    }

    playerIsBehind = false;
    bool blocked = false;
    // The first hit that does not belong to the agent itself decides, so the result depends on the
    // order of hits. No deciding hit at all counts as a clear view.
    for (const CastHit& h : hits) {
        SceneObject* o = h.object.get();
        if (!o) continue;
        if (o->transform().is_child_of(*tgt)) {
            attackHit = h;
            break;
        }
        if (o->transform().is_child_of(transform())) continue;
        blocked = true;
        break;
    }

    if (!blocked) {
        pursueTarget = is_lean(tgt);
        targetVisible = true;
        return;
    }

    sightBlocked = true;
    AI* other = TargetAIComponent.get();
    // A hidden agent whose attackTime lies ahead is heard within listenRange, which gives a reason
    // to attack without sight.
    if (other && !huntPlayer && other->attackTime > t &&
        glm::distance(transform().position(), tgt->position()) < listenRange) {
        timeout = t + 6;
        heardTarget = true;
    }
    targetVisible = false;
}

void AI::SearchTarget() {
    if (!attackFinished) return;
    Transform* tgt = target.get();
    if (!is_player(tgt) && !is_lean(tgt) && !agent_target_alive()) {
        // A zero timeout ends the alert, so the blind side can apply again.
        timeout = 0;
        damaged = false;
        return;
    }
    // An agent target can be dropped while its agent lives (out of range); then there is
    // nowhere to run.
    if (!huntPlayer && tgt) {
        // Set before the call because TravelToPoint copies speedAmt to the nav agent.
        speedAmt = runSpeed;
        TravelToPoint(tgt->position());
    }
}

} // namespace outpost
