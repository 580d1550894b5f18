#include "presentation/presentation_types.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_presentation_types() {}

} // namespace outpost
