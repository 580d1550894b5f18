#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Holds the weapon in front of the view: sway, dip and the roll factors of the camera.
class AimingRig : public Component {
public:
    float strafeRollSprint = 0; // camera roll per unit of strafe input
    float strafeRollWalk = 0;
    float lookRollNormal = 0; // camera roll factors from the weapon's look sway
    float lookRollSlowMotion = 0;
    float lookRollSwim = 0;
    // Zero would leave a tilted camera tilted for good.
    float rollReturnRate = 4;
    float rollReturnRateSwim = 4;
    float weaponSide = 0;  // sideways sway from look input
    float weaponRaise = 0; // vertical sway
    float weaponDip = 0;   // vertical offset written by the camera after landings

    static void describe(Describe<AimingRig>& d);
};

} // namespace outpost
