#include "flow/flow_types.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_flow_types() {}

} // namespace outpost
