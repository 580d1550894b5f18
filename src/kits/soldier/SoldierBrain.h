#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/layer_mask.h"
#include "platform/physics/cast_hit.h"

namespace outpost {

class AudioSource;
class SoldierBullet;
template <class T>
class Describe;

// What an enemy soldier does: it comes at the player (the object tagged "Player") over the
// navigation mesh with the NavAgent on its object, and once within `attackRange` with a
// clear line of sight it stops, turns to the player and fires. The tunables let levels
// grow harder: accuracy (1 never misses its aim), fire rate, range and speed.
class SoldierBrain : public Component {
public:
    float speed = 3; // metres per second on the mesh
    float attackRange = 18;
    float closest = 2;     // never comes nearer than this
    float fireRate = 1;    // shots per second
    float accuracy = 0.6f; // 0 to 1: the share of `maxSpread` its shots do not stray by
    float maxSpread = 8;   // degrees a shot of accuracy 0 may stray each way
    float aimTime = 0.5f;  // from first sighting to the first shot
    float bulletDamage = 8;
    float bulletSpeed = 40;
    float eyeHeight = 1.6f;
    float turnSpeed = 270; // degrees per second while it aims
    float repathTime = 0.5f;
    float sightTime = 0.2f; // seconds between line-of-sight checks
    int pouchSize = 4;      // bullets in flight at once
    LayerMask sightLayers = LayerMask::of({0, 11});

    Ref<Transform> target;
    bool seesTarget = false;
    bool attacking = false;
    float nextShotTime = 0;
    int shotsFired = 0;
    // The soldier's shots are heard from the muzzle through `fireFx`, by default the audio
    // source of the scene object named by `gunfireObject`: a source of the scene's, not of
    // the soldier's, so a soldier keeps no sound of its own. None: silent.
    Ref<AudioSource> fireFx;
    std::string gunfireObject = "Gunfire";
    AudioClipRef fireSnd;
    float fireVol = 1;

    void on_start() override;
    void on_frame() override;

    static void describe(Describe<SoldierBrain>& d);

private:
    glm::vec3 aim_point() const;
    bool clear_line(glm::vec3 from, glm::vec3 to);
    // Turns toward `at` at the turn speed; the angle still to turn, degrees.
    float face(glm::vec3 at, float dt);
    void fire(glm::vec3 at);
    std::vector<Ref<SoldierBullet>> pouch_;
    CastHits hits_; // kept in capacity: sight checks allocate nothing once warm
    float next_repath_ = 0;
    float next_sight_ = 0;
};

} // namespace outpost
