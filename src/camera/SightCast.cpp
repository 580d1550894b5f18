#include "camera/SightCast.h"

#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace outpost {

bool cast_through_physics(World& world, const SphereCast& cast, float& hit_distance) {
    PhysicsWorld* physics = PhysicsWorld::of(world);
    if (!physics) return false; // a world without physics has nothing to block the view
    QueryFilter filter;
    filter.layers = cast.mask;
    CastHit hit;
    if (!physics->sphere_cast(cast.origin, cast.radius, cast.direction, cast.max_distance, hit,
                              filter))
        return false;
    hit_distance = hit.distance;
    return true;
}

} // namespace outpost
