#pragma once
#include "platform/engine/component.h"

namespace outpost {

class CameraControl;
template <class T>
class Describe;

// The eye point and the bob of the head as the player walks: writes the eye height of the
// stance (with the bob's rise and fall) into the camera rig's dampOriginY, the bob's sway
// into dampOriginX, and its tilt into bobAngles, every frame. Needs the PlayerMotor on its
// object.
class HeadBob : public Component {
public:
    float walkBobRate = 1.8f; // steps per second
    float sprintBobRate = 2.6f;
    float bobHeight = 0.05f; // metres
    float bobSide = 0.03f;
    float bobPitch = 0.6f; // degrees
    float bobRoll = 0.5f;
    float fadeRate = 6; // how quickly the bob starts and stops, per second
    float phase = 0;    // radians
    float strength = 0; // 0 standing still to 1 walking

    void on_start() override;
    void on_frame() override;

    static void describe(Describe<HeadBob>& d);

private:
    Ref<CameraControl> rig_;
};

} // namespace outpost
