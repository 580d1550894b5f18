#include "platform/kits/kits_types.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_kits_types() {}

} // namespace outpost
