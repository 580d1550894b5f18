#include "platform/physics/physics_types.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_physics_types() {}

} // namespace outpost
