/*
 * Registers the `playing` field with the engine's reflection under that name.
 */
#include "camera/ClipPlayerStandIn.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void ClipPlayerStandIn::describe(Describe<ClipPlayerStandIn>& d) {
    d.field("playing", &ClipPlayerStandIn::playing);
}

} // namespace outpost
