#include "feedback/canvasactive.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void canvasactive::describe(Describe<canvasactive>& d) {
    d.field("Headshot", &canvasactive::Headshot).field("Bodyshot", &canvasactive::Bodyshot);
}

} // namespace outpost
