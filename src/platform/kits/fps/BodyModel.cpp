/*
 * Lists the mesh display modes and the view switch time for reflection.
 */
#include "platform/kits/fps/BodyModel.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

// A new field must be added here to be described.
void BodyModel::describe(Describe<BodyModel>& d) {
    d.field("firstPersonMesh", &BodyModel::firstPersonMesh)
        .field("fullBodyMesh", &BodyModel::fullBodyMesh)
        .field("bodyWeaponMesh", &BodyModel::bodyWeaponMesh)
        .field("viewSwitchTime", &BodyModel::viewSwitchTime);
}

} // namespace outpost
