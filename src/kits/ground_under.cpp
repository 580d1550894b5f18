#include "kits/ground_under.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace outpost {

namespace {

// Above the feet by this much, so that ground the body has sunk into a little still counts.
constexpr float kRise = 0.25f;

} // namespace

const Collider* ground_under(World& world, glm::vec3 feet, float reach,
                             const PoolVector<Ref<Collider>>& own, CastHits& hits) {
    PhysicsWorld* physics = PhysicsWorld::of(world);
    if (!physics) return nullptr;
    physics->ray_cast_all(feet + glm::vec3(0, kRise, 0), glm::vec3(0, -1, 0), kRise + reach, hits);
    for (const CastHit& h : hits) {
        const Collider* c = h.collider.get();
        if (c && std::none_of(own.begin(), own.end(),
                              [c](const Ref<Collider>& r) { return r.get() == c; }))
            return c;
    }
    return nullptr;
}

} // namespace outpost
