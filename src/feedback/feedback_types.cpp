#include "feedback/feedback_types.h"

#include "feedback/MiniMapMath.h"
#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_feedback_types() {
    registry().add<MiniMapMath>("MiniMapMath");
}

} // namespace outpost
