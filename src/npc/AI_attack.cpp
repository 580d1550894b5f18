// The attack: hunting the target, the voice, the shot cycle and turning to face a point.
#include <cmath>
#include <vector>

#include "npc/AI.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "kits/npc/NpcWeapon.h"
#include "platform/math/angles.h"
#include "platform/math/euler.h"
#include "platform/math/interpolation.h"
#include "platform/math/rotation.h"
#include "platform/math/vector_angle.h"
#include "platform/nav/nav_agent.h"

namespace outpost {
namespace {

// Seconds between two rounds of AttackTarget, which also follow each finished shot cycle.
constexpr float kPass = 0.3f;

// Sets a flag back when the sequence that holds it ends, however it ends, so that a shot
// cycle or a turn cut short by a stop leaves no stale state behind.
struct ResetOnExit {
    // Held by reference, so the flag has to outlive the sequence; both uses below pass a member of
    // the agent.
    bool& flag;
    bool value;
    ~ResetOnExit() { flag = value; }
};

// Says one of `lines`, picked at random, at `volume` with a pitch of 0.94..1, positional.
void say_one_of(AudioSource& voice, Random& rng, const PoolVector<AudioClipRef>& lines,
                float volume) {
    voice.volume = volume;
    voice.pitch = rng.range(0.94f, 1.0f);
    voice.spatial_blend = 1;
    // `lines` must not be empty, as there would be no entry to pick; attack_voice tests this
    // before each call.
    voice.clip = lines[static_cast<size_t>(rng.range(0, static_cast<int>(lines.size())))];
    voice.play_one_shot(voice.clip.get());
}

} // namespace

// The first call of a hunt speaks an alert, if there are any, and taunts have to wait for it. The
// two conditions exclude each other, so one call speaks one line at most. An alert at second 10
// with a tauntDelay of 2 holds taunts back until after 12; from then on each call has a chance of
// tauntChance.
void AI::attack_voice() {
    AudioSource* voice = vocalFx.get();
    if (!voice) return;
    Random& rng = world().random();
    float t = now();
    if (t > lastTauntTime + tauntDelay && rng.value() < tauntChance &&
        (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
        say_one_of(*voice, rng, tauntSnds, tauntVol);
        lastTauntTime = t;
    }
    if (!alertTaunt && !alertSnds.empty()) {
        say_one_of(*voice, rng, alertSnds, alertVol);
        lastTauntTime = t;
        alertTaunt = true;
    }
}

// Each round checks the target, speaks, moves, tests sight, and then shoots, closes in, searches
// or gives up. The target can be cleared or replaced during any wait, which is why it is tested
// again after one.
Sequence AI::AttackTarget() {
    // Begun 0.4 seconds into the level, the first round comes at about 1.4.
    if (world().time().level_time() < 1) co_await seconds(1);
    for (;;) {
        if (!target || (TargetAIComponent && !TargetAIComponent->enabled() && !huntPlayer)) {
            timeout = 0;
            heardPlayer = false;
            heardTarget = false;
            damaged = false;
            TargetAIComponent = nullptr;
            // Leaves one frame in which other code may name a new target; if it does, the attack
            // carries on below.
            co_await next_frame();
        }

        // Nobody to shout at: an attack that has lost its target ends silently, or a hunt
        // that timed out would shout the next hunt's alert on its way out.
        if (!target) co_return;
        attack_voice();

        // Measured once and used for the whole round, so the range tests below all judge the same
        // distance.
        float distance = glm::distance(transform().position(), target->position());

        bool dropped = false;
        if (huntPlayer) {
            target = playerTransform;
            speedAmt = runSpeed;
            if (playerTransform) TravelToPoint(playerTransform->position());
        } else {
            if (heardPlayer && (is_player(target.get()) || is_lean(target.get()))) {
                speedAmt = runSpeed;
                SearchTarget();
            }
            if (heardTarget) {
                speedAmt = runSpeed;
                SearchTarget();
            }
            // A hunter never gets here and so is not held to a range. For others the limit is
            // attackRangeAmt: at 30, a target 31 away is dropped and one at exactly 30 is kept.
            if (distance > attackRangeAmt) {
                speedAmt = walkSpeed;
                target = nullptr;
                dropped = true;
            }
        }
        if (dropped) co_await next_frame();

        if (pursueTarget && LeanTransform()) {
            lastVisibleTargetPosition = LeanTransform()->position();
        } else {
            // A target dropped for its range ends the attack here, unless a new one was set during
            // the frame just waited.
            if (!target) co_return;
            lastVisibleTargetPosition = target->position() + target->up() * targetEyeHeight;
        }
        CanSeeTarget();

        if (targetVisible) {
            float t = now();
            // Each sighting extends the hunt: a target last seen at second 20 is searched for
            // until 26, when the branch for an unseen target gives up.
            timeout = t + 6;
            if (distance > shootRange) {
                if (!huntPlayer) SearchTarget();
            } else {
                // Started only when no turn is running, since a restart on each round would keep
                // cutting the turn short. The turn follows the target by itself for up to 2
                // seconds.
                if (!turning) StartRotateTowards(lastVisibleTargetPosition, 20, 2, true);
                speedAmt = 0;
                SetSpeed(0);
                if (agent) agent->speed = 0;
            }
            speedAmt = runSpeed;

            glm::vec3 forward = transform().forward();
            glm::vec3 toward =
                lastVisibleTargetPosition - (transform().position() + transform().up() * eyeHeight);
            // Height is left out, so a target above or below is judged by its direction on the
            // ground alone. With a shootAngle of 3, an angle of 2.9 allows the shot and 3 does
            // not.
            toward.y = 0;
            float angle = angle_between(toward, forward);
            if (distance < shootRange && angle < shootAngle) {
                if (attackFinished) {
                    // The round waits for the whole shot cycle, then starts over, so that target,
                    // distance and sight are fresh before the next shot.
                    co_await start_sequence(Shoot(), "Shoot");
                    co_await seconds(kPass);
                    continue;
                }
                speedAmt = 0;
                SetSpeed(0);
                if (agent) agent->stop();
            }
        } else if (!huntPlayer && attackFinished) {
            if (timeout <= now()) {
                heardPlayer = false;
                heardTarget = false;
                // Lets the next hunt open with an alert again.
                alertTaunt = false;
                speedAmt = 0;
                SetSpeed(0);
                if (agent) agent->stop();
                // With the target cleared, the next round ends the sequence, unless a new target
                // has been set by then.
                target = nullptr;
                co_await next_frame();
                co_await seconds(kPass);
                continue;
            }
            speedAmt = runSpeed;
            SetSpeed(runSpeed);
            SearchTarget();
        }
        co_await seconds(kPass);
    }
}

// One shot cycle: aim, wait, fire, recover. attackFinished stays false throughout, which keeps
// AttackTarget from starting a second cycle or giving up the hunt meanwhile.
Sequence AI::Shoot() {
    attackFinished = false;
    ResetOnExit done{attackFinished, true};
    Animator* anim = useAnimator ? AnimatorComponent.get() : nullptr;
    if (anim) {
        anim->set_bool("Idle", false);
        anim->set_bool("Walk", false);
        anim->set_bool("Run", false);
        anim->set_bool("Attacking", true);
    } else if (ClipPlayer* clips = AnimationComponent.get()) {
        clips->cross_fade("shoot", 0.3f);
    }
    speedAmt = 0;
    SetSpeed(0);
    if (agent) agent->stop();

    co_await seconds(delayShootTime);

    if (NpcWeapon* gun = NpcWeaponComponent.get()) gun->FireAtTarget();
    if (cancelAttackTaunt && vocalFx) vocalFx->stop();
    // Lies ahead of the shot: one fired at second 20 stores 22.
    attackTime = now() + 2;

    Random& rng = world().random();
    float recovery;
    if (useAnimator) {
        recovery = delayShootTime + rng.range(shotDuration, shotDuration + 0.75f);
    } else {
        ClipPlayer* clips = AnimationComponent.get();
        float length = clips ? clips->clip_length("shoot") : 0.0f;
        // With a clip of 1 second, delayShootTime 0.35, shotDuration 0 and randShotDelay 0.75,
        // recovery lasts 1.35 to 2.1 seconds. Added to the 0.35 before the shot, the cycle takes
        // 1.7 to 2.45.
        recovery = length + delayShootTime + rng.range(shotDuration, shotDuration + randShotDelay);
    }
    co_await seconds(recovery);

    attackFinished = true;
    if (useAnimator && AnimatorComponent) AnimatorComponent->set_bool("Attacking", false);
}

Sequence AI::RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer,
                           bool attacking) {
    float turnTime = now();
    SetSpeed(0);
    if (agent) agent->stop();
    ResetOnExit done{turning, false};
    // Facing the point does not end the turn: it keeps tracking until turnTimer runs out or
    // cancelRotate is set, and `turning` stays true all that time.
    while (now() < turnTime + turnTimer && !cancelRotate) {
        turning = true;
        Transform* tgt = target.get();
        if (pursueTarget && LeanTransform()) {
            position = LeanTransform()->position();
        } else if (tgt && attacking && (is_player(tgt) || agent_target_alive())) {
            // Read anew each frame, so the turn follows a target that moves.
            lastVisibleTargetPosition = tgt->position() + tgt->up() * targetEyeHeight;
        } else {
            lastVisibleTargetPosition = position;
        }
        glm::vec3 direction = lastVisibleTargetPosition - transform().position();
        direction.y = 0;
        if (direction.x == 0 || direction.z == 0) break;
        // Covers a share of the remaining angle each frame, fast at first and slower near the end:
        // at speed 20 and a frame of 0.02 seconds the share is 0.4, so 90 degrees become 54.
        glm::quat toward = slerp(transform().rotation(), look_rotation(direction),
                                 rotationSpeed * world().time().delta);
        // Only the yaw is kept, so the agent stays upright.
        float yaw = quat_to_euler(toward).y;
        // A turn that has arrived writes nothing: each write makes the physics resync every
        // collider before the next cast, and a fight has many agents facing their targets.
        if (std::abs(delta_angle(quat_to_euler(transform().rotation()).y, yaw)) > 1e-4f)
            transform().set_rotation(euler_to_quat(glm::vec3(0, yaw, 0)));
        co_await next_frame();
    }
    // A cancel counts for one turn; left set, it would end the next one before its first step.
    cancelRotate = false;
    turning = false;
}

} // namespace outpost
