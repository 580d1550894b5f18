#include "feedback/feedback_types.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_feedback_types() {}

} // namespace outpost
