#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "kits/fps/MeshDisplay.h"

namespace outpost {

class CameraControl;
class Model;
class Shape;
template <class T>
class Describe;

// The player's visible body: the arms and weapons seen in first person and the full body
// seen from outside, whose shadow is cast in first person too. While the camera rig is in
// third person it shows the full body and hides the first-person one; the rig puts the
// first-person look back at its return. The shapes under its own object are the full body;
// those under the rig's weapon root are the first-person weapons.
class BodyModel : public Component {
public:
    MeshDisplay firstPersonMesh = MeshDisplay::Drawn;
    MeshDisplay fullBodyMesh = MeshDisplay::ShadowsOnly;
    MeshDisplay bodyWeaponMesh = MeshDisplay::ShadowsOnly;
    float viewSwitchTime = 0; // game time at which the orbiting camera last re-attached

    void on_frame() override;

    static void describe(Describe<BodyModel>& d);

private:
    void show(SceneObject& under, bool drawn);
    Ref<CameraControl> rig_;
    std::vector<Shape*> shapes_; // kept in capacity
    std::vector<Model*> models_;
    int shown_ = -1; // what the looks were last set to: bit 0 full body, bit 1 first person
};

} // namespace outpost
