#include "platform/nav/nav_types.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_nav_types() {}

} // namespace outpost
