#include "camera/camera_types.h"

#include "camera/CameraControl.h"
#include "camera/ClipPlayerStandIn.h"
#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_camera_types() {
    Registry& r = registry();
    r.add<ClipPlayerStandIn>("ClipPlayerStandIn");
    r.add<CameraControl>("CameraControl");
}

} // namespace outpost
