#pragma once
#include <glm/glm.hpp>

#include "platform/engine/pool_containers.h"
#include "platform/engine/ref.h"

namespace outpost {

class Collider;
class SceneObject;
template <class T>
class Describe;

// One hit of a cast: what was hit, where, the surface normal there, and how far along the
// cast.
struct CastHit {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;

    static void describe(Describe<CastHit>& d);
};

// A query's hits, in memory that agents made and removed in play hand back to one another.
using CastHits = PoolVector<CastHit>;

} // namespace outpost
