#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// The player's weapons.
class WeaponInventory : public Component {
public:
    bool offhandThrowing = false; // an off-hand throw (a grenade) is under way

    static void describe(Describe<WeaponInventory>& d);
};

} // namespace outpost
