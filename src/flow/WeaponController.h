#pragma once
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;
class WeaponInventory;

// Finds the player's weapon inventory on the object tagged "gun"; nothing reads it yet.
class WeaponController : public Component {
public:
    Ref<WeaponInventory> Weapon;

    void on_start() override;

    static void describe(Describe<WeaponController>& d);
};

} // namespace outpost
