#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Holds the weapon in front of the view: the sway that look input gives it (which the
// camera also rolls by), the dip the camera writes after landings, and the camera's roll
// factors. The WeaponSway on the weapon root moves the weapons by these values.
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

    float swayPerLook = 0.01f; // metres of sway per look unit
    float swayLimit = 0.05f;
    float swaySmooth = 10; // how quickly the sway follows, per second

    void on_frame() override;

    static void describe(Describe<AimingRig>& d);
};

} // namespace outpost
