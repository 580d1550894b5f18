#pragma once
#include "platform/engine/component.h"
#include "kits/soldier/SoldierHealth.h"

namespace outpost {

template <class T>
class Describe;

// One body part of a soldier that can be hit (its object sits on layer 0, tagged
// "HitBox", with a collider): a hit takes the damage times the part's factor off its
// soldier's health.
class SoldierHitBox : public Component {
public:
    float factor = 1;
    Ref<SoldierHealth> soldier; // none: the SoldierHealth above the part

    void on_create() override;
    void ApplyDamage(float amount);

    static void describe(Describe<SoldierHitBox>& d);
};

} // namespace outpost
