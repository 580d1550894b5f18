#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "platform/engine/layer_mask.h"

namespace outpost {

class World;

// A sphere swept from `origin` along `direction` (not necessarily of unit length) up to
// `max_distance`, against the colliders on the layers of `mask`.
struct SphereCast {
    glm::vec3 origin{0.0f};
    float radius = 0;
    glm::vec3 direction{0.0f};
    float max_distance = 0;
    LayerMask mask;
};

// Whether the sweep hits, with the distance along the direction to the first hit.
using SightCastFn = std::function<bool(const SphereCast& cast, float& hit_distance)>;

// The sweep through the world's physics.
bool cast_through_physics(World& world, const SphereCast& cast, float& hit_distance);

} // namespace outpost
