/*
 * Lists the frame's control values for reflection.
 */
#include "platform/kits/fps/PlayerInput.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

// The toggle has two entries: one for the frame it goes down, one for as long as it is held.
void PlayerInput::describe(Describe<PlayerInput>& d) {
    d.field("cameraToggleDown", &PlayerInput::cameraToggleDown)
        .field("cameraToggleHeld", &PlayerInput::cameraToggleHeld)
        .field("moveAxisX", &PlayerInput::moveAxisX)
        .field("moveAxisY", &PlayerInput::moveAxisY)
        .field("fireHeld", &PlayerInput::fireHeld)
        .field("grenadeHeld", &PlayerInput::grenadeHeld);
}

} // namespace outpost
