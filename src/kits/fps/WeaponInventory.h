#pragma once
#include <vector>

#include "kits/fps/Firearm.h"
#include "kits/kit_time.h"
#include "platform/engine/component.h"

namespace outpost {

class Collider;
class PlayerCharacter;
template <class T>
class Describe;

// The player's weapons: eleven Firearm slots in shop order (slot number = gun number),
// the one in hand, switching and cycling, and the off-hand grenade throw.
//
// Before its first frame it takes the player's guns from the progress store and the shop:
// every slot from 1 whose "LockedGun"+i holds 1 becomes held and selectable, "CurrentGunIndex"
// (when it names a slot) becomes the first weapon, and that slot takes the shop's damage,
// force and range. Then it selects the first weapon if it is held, slot 0 otherwise.
class WeaponInventory : public Component {
public:
    bool offhandThrowing = false; // an off-hand throw (a grenade) is under way
    Ref<Firearm> currentFirearm;  // the weapon in the player's hands

    std::vector<Ref<Firearm>> weapons; // the slots
    int firstWeapon = 0;
    int currentWeapon = -1;
    int totalWeapons = 0;    // held weapons
    float switchTime = 0.3f; // a weapon just taken in hand fires after this long
    int grenades = 3;
    float grenadeThrowTime = 0.6f; // from the press to the blast
    float grenadeRange = 20;
    float grenadeRadius = 5;
    float grenadeDamage = 150; // at the centre, falling to 0 at the radius

    void on_start() override;
    void on_frame() override;

    bool SelectWeapon(int slot);
    bool NextWeapon();
    bool PreviousWeapon();
    bool ThrowGrenade();

    // The player the weapons belong to: the PlayerCharacter above this object, else the
    // scene's.
    PlayerCharacter* character() const { return character_.get(); }
    // Whether a weapon just taken in hand may fire.
    bool ready(float now) const { return reached(now, ready_time_); }

    static void describe(Describe<WeaponInventory>& d);

private:
    void take_shop_weapons();
    bool cycle(int step);
    // `surface`: the normal of what the grenade struck; zero for a blast in the air.
    void explode(glm::vec3 at, glm::vec3 surface);
    Ref<PlayerCharacter> character_;
    float ready_time_ = 0;
    float throw_end_ = 0;
    bool throwing_ = false;          // a throw of its own, which it ends
    std::vector<Collider*> touched_; // kept in capacity: blasts allocate nothing once warm
    std::vector<const void*> damaged_;
};

} // namespace outpost
