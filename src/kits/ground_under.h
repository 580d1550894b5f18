#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ref.h"
#include "platform/physics/cast_hit.h"

namespace outpost {

class Collider;
class World;

// The collider a body stands on: the nearest one that a ray straight down from just above
// `feet` meets within `reach` below them, the body's own colliders skipped. A query only:
// it moves nothing. `hits` is the caller's room for the cast.
const Collider* ground_under(World& world, glm::vec3 feet, float reach,
                             const PoolVector<Ref<Collider>>& own, CastHits& hits);

} // namespace outpost
