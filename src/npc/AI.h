#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "kits/surface_clips.h"
#include "npc/DebugShape.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/layer_mask.h"
#include "platform/engine/pool_containers.h"
#include "platform/physics/cast_hit.h"

namespace outpost {

class Animator;
class AudioSource;
class CharacterHealth;
class ClipPlayer;
class Collider;
class FactionRegistry;
class Firearm;
class NavAgent;
class NpcSpawnPoint;
class NpcWeapon;
class PlayerMotor;
class WaypointRoute;
class WeaponInventory;
template <class T>
class Describe;

// A non-player soldier: stands guard, patrols a route, follows or obeys the player when
// on his side, perceives targets by sight and hearing, hunts them and shoots. Its timed
// sequences carry the behaviour; the kit's weapon, hit points and registry serve it.
class AI : public Component {
public:
    // --- references and set-up
    bool spawned = false;
    Ref<SceneObject> playerObj;
    Ref<Transform> playerTransform;
    Ref<SceneObject> NPCMgrObj;
    Ref<PlayerMotor> PlayerMotorComponent;
    Ref<NpcWeapon> NpcWeaponComponent;
    Ref<WeaponInventory> WeaponInventoryComponent;
    Ref<Firearm> FirearmComponent;
    Ref<CharacterHealth> CharacterHealthComponent;
    Ref<NpcSpawnPoint> NpcSpawnPointComponent;
    Ref<FactionRegistry> FactionRegistryComponent;
    Ref<AI> TargetAIComponent;
    Ref<NavAgent> agent;
    PoolVector<Ref<Collider>> colliders;
    bool collisionState = false;
    Ref<Transform> myTransform;
    glm::vec3 upVec{0.0f};

    // --- animation
    bool useAnimator = false;
    Ref<ClipPlayer> AnimationComponent;
    Ref<Animator> AnimatorComponent;
    Ref<Transform> objectWithAnims;
    float walkAnimSpeed = 1;
    float runAnimSpeed = 1;
    float shootAnimSpeed = 1;
    float idleYaw = 0;
    float movingYaw = 0;
    float yawAmt = 0;

    // --- movement and orders
    float randomSpawnChance = 1;
    float runSpeed = 6;
    float walkSpeed = 1;
    float speedAmt = 1;
    float lastRunTime = 0;
    bool huntPlayer = false;
    bool standWatch = false;
    Ref<WaypointRoute> waypointRoute;
    int firstWaypoint = 1;
    Ref<Transform> curWayPoint;
    bool countBackwards = false;
    bool patrolOnce = false;
    bool walkOnPatrol = true;
    float pickNextDestDist = 2.5f;
    glm::vec3 startPosition{0.0f};
    float spawnTime = 0;
    bool followOnUse = false;
    bool followPlayer = false;
    bool leadPlayer = false;
    bool orderedMove = false;
    bool followed = false;
    bool cancelRotate = false;
    float commandedTime = 0;

    // --- faction and damage
    int factionNum = 1;
    bool ignoreFriendlyFire = false;
    bool playerAttacked = false;
    float attackedTime = 0;
    bool damaged = false;

    // --- voice and footsteps
    Ref<AudioSource> vocalFx;
    float vocalVol = 0.7f;
    AudioClipRef stayFx1;
    AudioClipRef stayFx2;
    AudioClipRef followFx1;
    AudioClipRef followFx2;
    AudioClipRef moveToFx1;
    AudioClipRef moveToFx2;
    AudioClipRef jokeFx;
    AudioClipRef jokeFx2;
    int jokeActivate = 33;
    float jokePlaying = 0;
    int jokeCount = 0;
    float talkedTime = 0;
    PoolVector<AudioClipRef> tauntSnds;
    float tauntDelay = 2;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    PoolVector<AudioClipRef> alertSnds;
    float alertVol = 0.7f;
    bool alertTaunt = false;
    float lastTauntTime = 0;
    bool cancelAttackTaunt = false;
    Ref<AudioSource> footstepsFx;
    PoolVector<AudioClipRef> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1;
    float runStepTime = 1;
    float stepInterval = 0;

    // --- combat and perception
    float shootRange = 15;
    float attackRange = 30;
    float attackRangeAmt = 30;
    float listenRange = 30;
    float sneakRangeMod = 0.4f;
    float shootAngle = 3;
    float shotDuration = 0;
    float delayShootTime = 0.35f;
    float randShotDelay = 0.75f;
    float eyeHeight = 0.4f;
    bool drawDebugGizmos = false;
    LayerMask searchMask;
    // What sight sees: the level and the bodies of the player and of the agents. The player's
    // aim assist sees by the same rule.
    static LayerMask sight_layers() { return LayerMask::of({0, 10, 11, 13, 20}); }
    Ref<Transform> target;
    float targetEyeHeight = 0;
    bool targetVisible = false;
    glm::vec3 targetPos{0.0f};
    float targetDistance = 0;
    glm::vec3 targetDirection{0.0f};
    CastHits hits;
    bool sightBlocked = false;
    bool playerIsBehind = false;
    bool pursueTarget = false;
    glm::vec3 lastVisibleTargetPosition{0.0f};
    float timeout = 0;
    bool heardPlayer = false;
    bool heardTarget = false;
    float attackTime = -16;
    bool attackFinished = true;
    bool turning = false;

    // --- declared for scenes to carry; no behaviour reads them
    Ref<SceneObject> weaponObj;
    Ref<CharacterHealth> TargetCharacterHealthComponent;
    float animSpeed = 0;
    bool recycleNpcObjOnDeath = false;
    bool playerFollow = false;
    float stepTime = 0;
    float lastVisibleTime = 0;
    float targetRadius = 0;
    bool damagedState = false;
    float lastDamageTime = 0;
    CastHit attackHit;

    // The perception shapes of the last frame while drawDebugGizmos is set.
    PoolVector<DebugShape> debugShapes;

    void on_enable() override;
    void on_start() override;
    void on_frame() override;

    // --- operations
    void SpawnNPC();
    void TravelToPoint(glm::vec3 position);
    void SetSpeed(float speed);
    Ref<Transform> PickNextWaypoint(Ref<Transform> currentWaypoint, int curWaypointNumber);
    void GoToPosition(glm::vec3 position, bool runToPos);
    void ChangeFaction(int factionChange);
    void CommandNPC();
    void CanSeeTarget();
    void SearchTarget();

    // --- timed sequences
    Sequence StandWatch();
    Sequence Patrol();
    Sequence AttackTarget();
    Sequence Shoot();
    Sequence RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer,
                           bool attacking);
    Sequence UpdateModelYaw();
    Sequence PlayFootSteps();

    // --- for the kit's callers
    // Stops a running turn and starts a new one.
    void StartRotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer,
                            bool attacking);
    // Speaks a line through the voice (pitch 0.94..1, positional); none says nothing.
    void Speak(const AudioClipRef& clip);
    // 0.25 x the height of the player's body capsule; 0 without one.
    float PlayerAimHeight() const;
    Transform* LeanTransform() const;
    glm::vec3 EyePoint() const;

    static void describe(Describe<AI>& d);

private:
    bool is_player(const Transform* t) const { return t && t == playerTransform.get(); }
    bool is_lean(const Transform* t) const;
    bool agent_target_alive() const;
    bool joke_playing(float now) const;
    float now() const;
    void read_player_refs();
    void set_up_clips();
    void idle_pose();
    void stand_still();
    void follow_player_step();
    void switch_off_player_collisions();
    void attack_voice();
    bool has_attack_reason() const;
    void start_lifelong_sequences();
    void record_debug_shapes();
    bool perceive_player();
    void sight_test();

    SequenceHandle footsteps_;
    // How far below the feet the ground may lie and still give a step its sound.
    static constexpr float kGroundReach = 0.5f;
    // The step's clip for what the feet stand on ("footstep_wood" for a wooden floor).
    const AudioClip* StepClip(const AudioClip* step);
    SurfaceClips stepClips_;
    CastHits groundHits_;
    SequenceHandle model_yaw_;
};

} // namespace outpost
