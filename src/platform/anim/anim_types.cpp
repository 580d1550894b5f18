#include "platform/anim/anim_types.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_anim_types() {}

} // namespace outpost
