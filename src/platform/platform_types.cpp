#include "platform/platform_types.h"

namespace outpost {

void register_platform_types() {}

} // namespace outpost
