#include "camera/SightCast.h"

#include "platform/engine/world.h"

namespace outpost {

// The world has no physics queries yet, so nothing can block the view.
bool cast_through_physics(World&, const SphereCast&, float&) {
    return false;
}

} // namespace outpost
