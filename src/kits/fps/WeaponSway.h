#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace outpost {

class AimingRig;
template <class T>
class Describe;

// Sways the weapon root (its own object) with the view: it follows the aiming rig's sway
// and dip from where the scene put it. The camera switches it off in third person.
class WeaponSway : public Component {
public:
    float sideOffset = 0;
    float raiseOffset = 0;

    Ref<AimingRig> aiming;        // none: the AimingRig above the weapon root
    float followRate = 12;        // per second
    glm::vec3 restPosition{0.0f}; // local; taken from the scene at start

    void on_start() override;
    void on_frame() override;

    static void describe(Describe<WeaponSway>& d);
};

} // namespace outpost
