#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/layer_mask.h"
#include "kits/damage.h"
#include "kits/impact_sound.h"
#include "platform/physics/cast_hit.h"

namespace outpost {

class AI;
class AudioSource;
template <class T>
class Describe;

// An agent's gun: bursts of hitscan shots at the agent's last seen target point, with its
// own spread, a magazine and reloads.
class NpcWeapon : public Component {
public:
    float damage = 10;
    float range = 100;
    int burstMin = 1; // shots per FireAtTarget, drawn in [burstMin, burstMax]
    int burstMax = 3;
    float burstInterval = 0.12f; // seconds between the shots of a burst
    int magazineSize = 30;
    int ammo = 30;
    float reloadTime = 2;
    float inaccuracy = 2;        // degrees a shot may stray from the aim line
    LayerMask hitMask{1059841u}; // what shots stop at
    Ref<Transform> muzzle;       // none: from the agent's eye
    Ref<AudioSource> fireFx;     // none: silent
    AudioClipRef fireSnd;
    AudioClipRef reloadSnd;
    std::string impactSnd = "impact"; // where its shots strike (see ImpactSound)
    float fireVol = 1;
    Ref<AI> AIComponent; // the agent that holds it; found when none
    bool reloading = false;
    int burstLeft = 0;
    int shotsFired = 0;
    int shotsLanded = 0; // shots that reached something it could damage
    float lastFireTime = -100;
    CastHit lastHit;

    NpcWeapon();
    ~NpcWeapon() override;
    void on_create() override;

    // Fires one shot at once and goes on with a burst, unless it reloads or a burst runs.
    void FireAtTarget();

    static void describe(Describe<NpcWeapon>& d);

private:
    void fire_one();
    ImpactSound impact_;
    bool target_alive() const;
    Sequence Burst();
    Sequence Reload();
};

} // namespace outpost
