#pragma once
#include "camera/AimTargets.h"
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// The player's controls as this frame sees them, read from the world's input state at the
// start of the component's frame step. It is the first component of the player object, so
// every reader later in the frame sees this frame's values. With `readControls` off the
// fields are left to whoever writes them (a test or a replay that plays them by hand).
class PlayerInput : public Component {
public:
    bool readControls = true;

    bool cameraToggleDown = false; // only in the frame the toggle goes down
    bool cameraToggleHeld = false;
    float moveAxisX = 0; // 0 while the player does not move
    float moveAxisY = 0;
    bool fireHeld = false;
    bool grenadeHeld = false;

    float lookX = 0; // this frame's turn, in look units (positive: right, up)
    float lookY = 0;
    bool fireDown = false;
    bool grenadeDown = false;
    bool useDown = false;
    bool jumpDown = false;
    bool crouchDown = false;
    bool proneDown = false;
    bool sprintHeld = false;
    float leanAxis = 0; // -1 left to 1 right
    bool zoomHeld = false;
    bool reloadDown = false;
    bool meleeDown = false;
    bool nextWeaponDown = false;
    bool previousWeaponDown = false;

    // How the player set the controls up (the input's style, read with the controls).
    int aimAssist = 0;       // 0 off, 1 low, 2 high
    bool thumbLook = true;   // a drag or a stick turns the view, not the mouse
    bool autoFire = false;   // the trigger is held while the crosshair rests on a foe
    bool invertLook = false; // lookY as the view turns: pushing up looks down
    float aimDownSights = 1; // times the view's own speed while aiming through the sights
    bool autoFiring = false; // code: auto-fire holds the trigger this frame

    void on_frame() override;
    // Every control let go, as after the player's death.
    void release_all();

    static void describe(Describe<PlayerInput>& d);

private:
    // Auto-fire: whether the first thing along the view within the gun's range is a foe.
    bool crosshair_on_foe();
    AimTargets aim_;
};

} // namespace outpost
