#pragma once
#include "platform/engine/component.h"
#include "kits/damage.h"
#include "kits/fps/LookController.h"
#include "kits/fps/WeaponInventory.h"

namespace outpost {

class Camera;
template <class T>
class Describe;

// The player's character: hit points, where its weapons hang, the view it aims along, and
// what the camera needs to know of it. It publishes its hit points to the HUD controller
// as the first thing of each of its frames, and it is what soldiers' bullets damage.
class PlayerCharacter : public Component, public Damageable {
public:
    Ref<SceneObject> weaponRoot;   // holds the weapons and carries the WeaponSway
    bool detachedFromRoot = false; // the player object has left its root object on purpose
    bool isZoomed = false;         // aiming through the sights
    Ref<WeaponInventory> inventory;

    float hitPoints = 100;
    float maxHitPoints = 100;
    bool invulnerable = false; // takes no damage (scripted runs that must not fail early)
    bool dead = false;
    Ref<Transform> viewCamera;  // shots and the use ray go along it; none: the main camera
    Ref<LookController> look;   // turns the view; recoil goes to it
    float zoomFieldOfView = 40; // degrees, while aiming through the sights
    float zoomSpeed = 180;      // degrees of field of view per second
    float useReach = 2.5f;      // metres the use ray reaches
    bool useIconShown = false;  // the reticle shows the use icon
    Ref<SceneObject> useTarget; // what the use ray hit this frame

    void on_start() override;
    void on_frame() override;

    void ApplyDamage(const DamageInfo& hit) override;
    // A hit of `amount` from nowhere in particular (scripts, traps).
    void TakeDamage(float amount);

    static void describe(Describe<PlayerCharacter>& d);

private:
    void zoom(float dt);
    void die();
    // The use ray and the reticle, every frame.
    void UseAction();
    float normal_fov_ = 60;
    bool zoom_wanted_ = false;
    bool zoom_blocked_ = false;
};

} // namespace outpost
