#pragma once
#include <vector>

#include "camera/AimTargets.h"
#include "kits/impact_sound.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/layer_mask.h"
#include "platform/physics/cast_hit.h"

namespace outpost {

class AudioSource;
class PlayerCharacter;
class PlayerInput;
class WeaponInventory;
template <class T>
class Describe;

// One of the player's guns. A shot is a ray from the player's view over `range`: it
// damages what it hits (the Damageable nearest the hit, on the object or above it), runs
// the soldiers' hit classification, and pushes what it hit a little when that has a body.
// Only the inventory's current weapon acts on the controls.
class Firearm : public Component {
public:
    float lastShotTime = -100; // game time the weapon last began firing
    bool isSilenced = false;   // its shots make no noise

    bool held = false;       // the player has this weapon
    bool selectable = false; // cycling through weapons stops at it
    float damage = 20;       // per hit
    float force = 200;       // push on what it hits
    float range = 300;       // metres
    float fireRate = 8;      // shots per second at most
    bool automatic = true;   // fires while the control is held; otherwise once per press
    int magazineSize = 30;
    int magazine = 30; // rounds in the magazine
    int reserve = 120; // rounds to reload from
    float reloadTime = 1.5f;
    bool reloading = false;
    bool firing = false; // a shot's round is under way: from the shot for 1 / fireRate
    float meleeDamage = 50;
    float meleeRange = 1.6f;
    float meleeTime = 0.5f; // how long a melee attack lasts
    bool meleeActive = false;
    float recoil = 0.6f;          // degrees the view kicks up per shot
    float pushPerForce = 0.0003f; // metres a body is pushed per unit of force
    LayerMask layers = LayerMask::all();
    int shotsFired = 0;
    Ref<SceneObject> lastHitObject; // what the last shot or blow hit; none for a miss
    // Its sounds, through `fireFx` (none: silent): a shot, the click of a pull on an empty
    // gun, a reload, the shells falling, and where a shot strikes (see ImpactSound).
    Ref<AudioSource> fireFx;
    AudioClipRef fireSnd;
    AudioClipRef emptySnd;
    AudioClipRef reloadSnd;
    AudioClipRef shellSnd;
    std::string impactSnd = "impact";
    float fireVol = 1;

    void on_start() override;
    void on_frame() override;

    // A shot now if the weapon is ready (fire rate, rounds, no reload or blow under way).
    bool Fire();
    bool Reload();
    bool Melee();
    // Stops a reload under way, as putting the weapon away does.
    void cancel_reload() { reloading = false; }

    static void describe(Describe<Firearm>& d);

private:
    PlayerCharacter* owner() const;
    // One hit along the view over `distance`, doing `amount` of damage; a `shot` (not a
    // blow) is left for the view to show.
    void strike(float distance, float amount, bool shot);
    void sound(const AudioClip* clip, float volume);
    // The aim assist's other half for a thumb: the trigger is held back while a friend is
    // the first thing along the view, since a thumb cannot steer round him as a mouse can.
    bool friend_guarded(const PlayerInput& in);
    Ref<WeaponInventory> inventory_;
    AimTargets aim_;
    float reload_end_ = 0;
    float melee_end_ = 0;
    CastHits hits_; // kept in capacity: shots allocate nothing once warm
    ImpactSound impact_;
};

// The soldiers' side of a hit: a hit box of a soldier (layer 0, tagged "HitBox") takes the
// hit as a head or a body hit and flags it on the soldier's hit-marker component.
// `weapon_damage` is what the weapon did to everything else with this hit.
void classify_soldier_hit(SceneObject& hit_object, float weapon_damage);
// Leaves a head or a body hit on the hit-marker component above a soldier's hit box, which
// shows the marker and pays for it.
void flag_soldier_hit(SceneObject& hit_object, bool head);

} // namespace outpost
