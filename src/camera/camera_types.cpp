/*
 * Adds CameraControl to the component registry under the name "CameraControl", so it can be named.
 */
#include "camera/camera_types.h"

#include "camera/CameraControl.h"
#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_camera_types() {
    Registry& r = registry();
    r.add<CameraControl>("CameraControl");
}

} // namespace outpost
