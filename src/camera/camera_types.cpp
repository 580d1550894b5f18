#include "camera/camera_types.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_camera_types() {}

} // namespace outpost
