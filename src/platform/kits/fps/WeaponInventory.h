#pragma once
#include "platform/engine/component.h"
#include "platform/kits/fps/Firearm.h"

namespace outpost {

template <class T>
class Describe;

// The player's weapons.
class WeaponInventory : public Component {
public:
    bool offhandThrowing = false; // an off-hand throw (a grenade) is under way
    Ref<Firearm> currentFirearm;  // the weapon in the player's hands

    static void describe(Describe<WeaponInventory>& d);
};

} // namespace outpost
