#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Sways the weapon root with the view.
class WeaponSway : public Component {
public:
    float sideOffset = 0;
    float raiseOffset = 0;

    static void describe(Describe<WeaponSway>& d);
};

} // namespace outpost
