/*
 * Describes the time of the last world shift to the reflection layer.
 */
#include "platform/kits/fps/OriginShifter.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void OriginShifter::describe(Describe<OriginShifter>& d) {
    d.field("lastRecenterTime", &OriginShifter::lastRecenterTime);
}

} // namespace outpost
