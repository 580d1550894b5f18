#pragma once
#include "platform/engine/component.h"

namespace outpost {

class WeaponInventory;
template <class T>
class Describe;

// Shows the rounds of the weapon in hand on the HUD controller's ammunition text, every
// frame: the magazine and the reserve joined by " / " ("30 / 120").
class AmmoDisplay : public Component {
public:
    Ref<WeaponInventory> inventory; // none: the one on this object

    void on_start() override;
    void on_frame() override;

    static void describe(Describe<AmmoDisplay>& d);
};

} // namespace outpost
