#pragma once
#include "platform/engine/component.h"
#include "platform/kits/fps/MeshDisplay.h"

namespace outpost {

template <class T>
class Describe;

// The player's visible body: the arms seen in first person and the full body seen from
// outside, whose shadow is cast in first person too.
class BodyModel : public Component {
public:
    MeshDisplay firstPersonMesh = MeshDisplay::Drawn;
    MeshDisplay fullBodyMesh = MeshDisplay::ShadowsOnly;
    MeshDisplay bodyWeaponMesh = MeshDisplay::ShadowsOnly;
    float viewSwitchTime = 0; // game time at which the orbiting camera last re-attached

    static void describe(Describe<BodyModel>& d);
};

} // namespace outpost
