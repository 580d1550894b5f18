#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// The player's controls as this frame sees them.
class PlayerInput : public Component {
public:
    bool cameraToggleDown = false; // only in the frame the toggle goes down
    bool cameraToggleHeld = false;
    float moveAxisX = 0; // 0 while the player does not move
    float moveAxisY = 0;
    bool fireHeld = false;
    bool grenadeHeld = false;

    static void describe(Describe<PlayerInput>& d);
};

} // namespace outpost
