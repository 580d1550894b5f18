// The agent's set-up when enabled, its first frame, and the spawn that starts its behaviour.
#include "npc/AI.h"

#include "camera/CameraControl.h"
#include "kits/fps/PlayerMotor.h"
#include "kits/fps/WeaponInventory.h"
#include "kits/npc/CharacterHealth.h"
#include "kits/npc/FactionRegistry.h"
#include "kits/npc/NpcWeapon.h"
#include "kits/npc/WaypointRoute.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"

namespace outpost {
namespace {

constexpr size_t kReservedHits = 64;

void set_up_source(AudioSource& s, float volume) {
    s.volume = volume;
    s.spatial_blend = 1;
    s.pitch = 1;
    s.doppler_level = 0;
    s.bypass_effects = true;
    s.bypass_listener_effects = true;
    s.bypass_reverb_zones = true;
    s.max_distance = 10;
    s.rolloff = Rolloff::Linear;
    s.play_on_awake = false;
}

} // namespace

float AI::now() const {
    return world().time().time();
}

// Gathers what the behaviours read before any of them can start: SpawnNPC, called last, gives up
// without `agent`. With `spawned` set the agent is only prepared here, and its behaviour waits
// until SpawnNPC is called from elsewhere.
void AI::on_enable() {
    myTransform = &transform();
    upVec = glm::vec3(0, 1, 0);
    startPosition = transform().position();
    attackedTime = -16;
    timeout = 0;
    if (jokeFx) jokePlaying = -2 * jokeFx->length;
    collisionState = false;

    // A re-enabled agent speaks through the sources of its first enabling rather than
    // piling up two more each time.
    if (!footstepsFx) footstepsFx = object().add_component<AudioSource>();
    set_up_source(*footstepsFx, footStepVol);
    if (!vocalFx) vocalFx = object().add_component<AudioSource>();
    set_up_source(*vocalFx, vocalVol);

    searchMask = sight_layers();
    // Falling back to the agent's own transform also decides that no model yaw sequence runs, see
    // start_lifelong_sequences.
    if (!objectWithAnims) objectWithAnims = &transform();
    set_up_clips();
    read_player_refs();

    NpcWeaponComponent = get_component<NpcWeapon>();
    CharacterHealthComponent = get_component<CharacterHealth>();
    agent = get_component<NavAgent>();
    if (agent) {
        agent->speed = runSpeed;
        agent->acceleration = 60;
    }

    // One list serves all agents, so it is emptied first, and its contents are copied into this
    // agent's own `colliders`.
    static std::vector<Collider*> found; // reused: a spawn in play allocates no list for this
    found.clear();
    object().get_components_in_children(found);
    colliders.assign(found.begin(), found.end());
    // Copied before SpawnNPC raises a hunter's attackRange to 2048, so at the first enabling this
    // keeps the range the scene gave.
    attackRangeAmt = attackRange;
    // Room for the hits of a crowded sight line, so that casts in a fight do not allocate.
    hits.reserve(kReservedHits);
    groundHits_.reserve(kReservedHits);

    idle_pose();

    if (!spawned) {
        stop_all_sequences();
        // What those sequences held ends with them.
        attackFinished = true;
        turning = false;
        SpawnNPC();
    }
}

// Fills either AnimatorComponent or AnimationComponent, according to useAnimator; the clip
// settings below apply to the clip player alone. Clips are looked up by name, and one that is
// absent is skipped.
void AI::set_up_clips() {
    SceneObject& anims = objectWithAnims->object();
    if (useAnimator) {
        AnimatorComponent = anims.get_component<Animator>();
        return;
    }
    AnimationComponent = anims.get_component<ClipPlayer>();
    ClipPlayer* clips = AnimationComponent.get();
    if (!clips) return;
    clips->wrap_mode = WrapMode::Loop;
    if (AnimClip* c = clips->clip("shoot")) {
        // The player loops by default; a shot has to play through once instead of repeating.
        c->wrap = WrapMode::Once;
        c->speed = shootAnimSpeed;
    }
    for (const char* name : {"idle", "walk", "run"})
        if (AnimClip* c = clips->clip(name)) c->layer = -1;
    if (AnimClip* c = clips->clip("walk")) c->speed = walkAnimSpeed;
    if (AnimClip* c = clips->clip("run")) c->speed = runAnimSpeed;
    clips->stop();
}

// Follows the main camera to its rig, and the rig to the player and his weapons. Each reference is
// written even when a link is missing, so a repeated call leaves no old player behind, only an
// empty reference.
void AI::read_player_refs() {
    SceneObject* cam = world().main_camera();
    CameraControl* rig = cam ? cam->get_component<CameraControl>() : nullptr;
    playerObj = rig ? rig->playerObj.get() : nullptr;
    playerTransform = playerObj ? &playerObj->transform() : nullptr;
    SceneObject* weapons = rig ? rig->weaponObj.get() : nullptr;
    WeaponInventoryComponent =
        weapons ? weapons->get_component_in_children<WeaponInventory>() : nullptr;
    PlayerMotorComponent = playerObj ? playerObj->get_component<PlayerMotor>() : nullptr;
}

void AI::idle_pose() {
    if (useAnimator) {
        if (Animator* a = AnimatorComponent.get()) {
            a->set_bool("Idle", true);
            a->set_bool("Walk", false);
            a->set_bool("Run", false);
        }
    } else if (ClipPlayer* c = AnimationComponent.get()) {
        c->cross_fade("idle", 0.3f);
    }
}

void AI::on_start() {
    // The level's objects are all made: its surfaces' step and impact sounds load now, not at
    // the first step in play.
    for (const AssetRef<AudioClip>& step : footSteps)
        if (step) SurfaceClips::preload(world(), step->name);
    if (NpcWeaponComponent) SurfaceClips::preload(world(), NpcWeaponComponent->impactSnd);
    NPCMgrObj = world().find("NPC Manager");
    FactionRegistryComponent = NPCMgrObj ? NPCMgrObj->get_component<FactionRegistry>() : nullptr;
    // Registration comes before the spawn roll, so an agent that loses the roll has to be taken
    // out of the registry again before its object is destroyed.
    if (FactionRegistryComponent) FactionRegistryComponent->RegisterAgent(this);
    // With a randomSpawnChance of 0.25, a roll of 0.6 removes the agent and a roll of 0.1 keeps
    // it.
    if (world().random().value() > randomSpawnChance) {
        if (FactionRegistryComponent) FactionRegistryComponent->UnregisterAgent(this);
        world().destroy(&object());
    }
}

void AI::on_frame() {
    if (drawDebugGizmos)
        record_debug_shapes();
    else if (!debugShapes.empty())
        debugShapes.clear();
}

void AI::start_lifelong_sequences() {
    // Footsteps and the model's yaw run once for the agent's life; a second spawn (a spawn
    // point's, or a guard turning hunter) must not double them.
    if (!footsteps_.running()) footsteps_ = start_sequence(PlayFootSteps(), "PlayFootSteps");
    if (objectWithAnims.get() != &transform() && !model_yaw_.running())
        model_yaw_ = start_sequence(UpdateModelYaw(), "UpdateModelYaw");
}

// Chooses one main behaviour: the hunt if huntPlayer is set, else the patrol if there is a usable
// route and no order to stand watch, else the guard. An agent off the navmesh returns before
// anything is stopped, so whatever already ran goes on.
void AI::SpawnNPC() {
    if (!agent || !agent->is_on_mesh()) {
        world().log().write("<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for "
                            "this scene or reposition NPC closer to navmesh.");
        return;
    }
    spawnTime = now();
    start_lifelong_sequences();
    // One main behaviour at a time: a new spawn replaces what an earlier one started.
    stop_sequence("StandWatch");
    stop_sequence("Patrol");
    stop_sequence("AttackTarget");

    if (huntPlayer) {
        // Read again because the player may have changed since the agent was enabled. It must
        // precede the lines below: the target comes from playerTransform, and PlayerAimHeight
        // needs PlayerMotorComponent.
        read_player_refs();
        factionNum = 2;
        target = playerTransform;
        targetEyeHeight = PlayerAimHeight();
        if (Transform* t = target.get())
            lastVisibleTargetPosition = t->position() + t->up() * targetEyeHeight;
        attackRange = 2048;
        start_sequence(AttackTarget(), "AttackTarget");
        speedAmt = runSpeed;
        // Without a player the target stays empty, and AttackTarget ends by itself after a frame
        // unless it is given one.
        if (playerTransform) TravelToPoint(playerTransform->position());
        return;
    }

    WaypointRoute* route = waypointRoute.get();
    if (!standWatch && route) {
        int n = static_cast<int>(route->waypoints.size());
        // firstWaypoint counts from 1. On a route of 4, the value 1 picks waypoints[0] and 4 picks
        // waypoints[3], while 0 and 5 pick none. An empty entry within the range is treated the
        // same way, and the agent falls through to standing guard.
        Transform* first = (firstWaypoint >= 1 && firstWaypoint <= n)
                               ? route->waypoints[static_cast<size_t>(firstWaypoint - 1)].get()
                               : nullptr;
        if (first) {
            curWayPoint = first;
            speedAmt = runSpeed;
            // The post moves to the first waypoint, so a later spawn as a guard returns there and
            // not to where the agent was enabled.
            startPosition = first->position();
            TravelToPoint(first->position());
            start_sequence(Patrol(), "Patrol");
            return;
        }
        world().log().write("error: AI on '" + object().path() + "': firstWaypoint " +
                            std::to_string(firstWaypoint) +
                            " is not a waypoint of its route (1 to " + std::to_string(n) +
                            "); it stands guard");
    }

    TravelToPoint(startPosition);
    start_sequence(StandWatch(), "StandWatch");
}

// The height is added to the player's position along his up axis to get the point aimed at; a
// capsule 2 high gives 0.5.
float AI::PlayerAimHeight() const {
    PlayerMotor* m = PlayerMotorComponent.get();
    CapsuleCollider* c = m ? m->bodyCapsule.get() : nullptr;
    return c ? 0.25f * c->height : 0.0f;
}

Transform* AI::LeanTransform() const {
    PlayerMotor* m = PlayerMotorComponent.get();
    SceneObject* lean = m ? m->leanPoint.get() : nullptr;
    return lean ? &lean->transform() : nullptr;
}

bool AI::is_lean(const Transform* t) const {
    // The null test matters: without it an empty target would equal a missing lean point and pass
    // for the player.
    return t && t == LeanTransform();
}

glm::vec3 AI::EyePoint() const {
    return transform().position() + upVec * eyeHeight;
}

// Reads false both for a disabled agent and when no target agent is set, so a target that is the
// player needs its own test beside this one.
bool AI::agent_target_alive() const {
    AI* t = TargetAIComponent.get();
    return t && t->enabled();
}

} // namespace outpost
