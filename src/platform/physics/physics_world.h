#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/world.h"
#include "platform/physics/cast_hit.h"
#include "platform/physics/query_filter.h"

class btCollisionWorld;
class btCollisionObject;
class btConvexShape;
class btTransform;

namespace outpost {

class Collider;
struct BulletParts;

// The world's colliders in a Bullet collision world, and the queries on them. Only
// collision detection: nothing here moves bodies.
//
// Casts take a direction of any length (it is normalised; a zero direction or a maximum
// distance of 0 or less finds nothing) and report distances along it. A shape the cast starts
// in, or already touches, is not reported: casts find the surfaces they run into (a closed
// mesh is a surface, so a ray from inside it finds its inner side); character motion asks
// for those it presses into with QueryFilter::start_contacts. "All hits" queries fill a
// caller-owned vector (cleared first, kept in capacity), one hit per collider, nearest first; they
// return the number of hits.
class PhysicsWorld : public Service {
public:
    // Longest cast; longer (or infinite) maximum distances are cut to it.
    static constexpr float kMaxDistance = 100000.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld* of(World& w) { return w.service<PhysicsWorld>(); }

    void before_frame(World&) override;

    // --- casts
    bool ray_cast(glm::vec3 origin, glm::vec3 direction, float max_distance, CastHit& hit,
                  const QueryFilter& filter = {});
    size_t ray_cast_all(glm::vec3 origin, glm::vec3 direction, float max_distance, CastHits& hits,
                        const QueryFilter& filter = {});
    bool sphere_cast(glm::vec3 origin, float radius, glm::vec3 direction, float max_distance,
                     CastHit& hit, const QueryFilter& filter = {});
    size_t sphere_cast_all(glm::vec3 origin, float radius, glm::vec3 direction, float max_distance,
                           CastHits& hits, const QueryFilter& filter = {});
    // An upright or tilted capsule between the centres of its caps, swept along `direction`.
    bool capsule_cast(glm::vec3 bottom, glm::vec3 top, float radius, glm::vec3 direction,
                      float max_distance, CastHit& hit, const QueryFilter& filter = {});
    // The first thing between two points.
    bool line_cast(glm::vec3 from, glm::vec3 to, CastHit& hit, const QueryFilter& filter = {});
    bool line_cast(glm::vec3 from, glm::vec3 to, const QueryFilter& filter = {});

    // --- overlaps: colliders touching a shape, each once, in no promised order
    // What touches `volume` (usually a trigger); the volume itself is left out, and so are
    // colliders switched off against it.
    size_t overlap(const Collider& volume, std::vector<Collider*>& out,
                   const QueryFilter& filter = {});
    size_t overlap_sphere(glm::vec3 center, float radius, std::vector<Collider*>& out,
                          const QueryFilter& filter = {});
    size_t overlap_box(glm::vec3 center, glm::vec3 half_extents, glm::quat rotation,
                       std::vector<Collider*>& out, const QueryFilter& filter = {});
    // Whether a collider on an object with that tag touches `volume`.
    bool overlaps_tag(const Collider& volume, std::string_view tag, const QueryFilter& filter = {});

    // --- collision switching: the pair then ignores each other in queries that start from
    // one of them (QueryFilter::source) and in character motion. Kept until either goes.
    void ignore_collision(Collider& a, Collider& b, bool ignore = true);

    // --- what the colliders register with
    void add(Collider& c);
    void remove(Collider& c);
    // Brings every collider in the world up to its transform and fields; without `force`
    // only when some transform changed since the last time.
    void sync(bool force = false);
    // One collider's shape and pose, now.
    void refresh(Collider& c);
    size_t collider_count() const { return colliders_.size(); }
    const std::vector<Collider*>& colliders() const { return colliders_; }
    btCollisionWorld& bullet() { return *world_; }

private:
    // Builds or adjusts the collider's shape when `params` differ from those it was built
    // from; false (logged once per collider) when the shape cannot be built.
    bool fit_shape(Collider& c, const std::array<float, 4>& params);
    bool sync_one(Collider& c);
    // Whether anything was hit; the nearest goes to `closest`, or every hit to `all`.
    bool sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
               float length, CastHit* closest, CastHits* all, const QueryFilter& filter);
    bool ray(glm::vec3 from, glm::vec3 to, float length, CastHit* closest, CastHits* all,
             const QueryFilter& filter);
    size_t contact(btCollisionObject& probe, const Collider* self, std::vector<Collider*>& out,
                   const QueryFilter& filter);

    std::unique_ptr<BulletParts> parts_;
    btCollisionWorld* world_ = nullptr;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> scratch_;
    uint64_t synced_epoch_ = ~0ull;
    World* owner_ = nullptr;
};

} // namespace outpost
