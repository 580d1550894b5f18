/*
 * Provides a registration call with an empty body, so calling it registers nothing.
 */
#include "platform/sdk/sdk_types.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_sdk_types() {}

} // namespace outpost
