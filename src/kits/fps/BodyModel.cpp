/*
 * Switches the parts under the player's own object and those under the rig's weapon root on or off
 * to suit the mesh modes. Each frame first lets a third-person rig override the modes, then
 * reduces the full-body and first-person ones to two bits. Only a changed pair of bits reaches
 * show(), which walks a whole object tree.
 */
#include "kits/fps/BodyModel.h"

#include "camera/CameraControl.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/visual/model.h"
#include "platform/visual/shape.h"

namespace outpost {

void BodyModel::on_frame() {
    if (!rig_)
        if (SceneObject* cam = world().main_camera()) rig_ = cam->get_component<CameraControl>();
    CameraControl* rig = rig_.get();
    if (rig && rig->thirdPersonActive) {
        firstPersonMesh = MeshDisplay::Hidden;
        fullBodyMesh = MeshDisplay::Drawn;
        bodyWeaponMesh = MeshDisplay::Drawn;
    }
    // A shadow alone is not drawn in the view.
    bool body = fullBodyMesh == MeshDisplay::Drawn;
    bool arms = firstPersonMesh == MeshDisplay::Drawn;
    int now = (body ? 1 : 0) | (arms ? 2 : 0);
    // shown_ starts at -1, which no pair equals, so the first frame sets the looks whatever the
    // modes are. Third person gives 1, the default modes give 2.
    if (now == shown_) return;
    shown_ = now;
    show(object(), body);
    if (SceneObject* weapons = rig ? rig->weaponObj.get() : nullptr) show(*weapons, arms);
}

void BodyModel::show(SceneObject& under, bool drawn) {
    shapes_.clear();
    under.get_components_in_children(shapes_, true);
    for (Shape* s : shapes_) s->set_enabled(drawn);
    models_.clear();
    under.get_components_in_children(models_, true);
    for (Model* m : models_) m->set_enabled(drawn);
}

void BodyModel::describe(Describe<BodyModel>& d) {
    d.field("firstPersonMesh", &BodyModel::firstPersonMesh)
        .field("fullBodyMesh", &BodyModel::fullBodyMesh)
        .field("bodyWeaponMesh", &BodyModel::bodyWeaponMesh)
        .field("viewSwitchTime", &BodyModel::viewSwitchTime);
}

} // namespace outpost
