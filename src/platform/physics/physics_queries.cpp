// Casts: rays, spheres and capsules swept through the collision world.
#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <glm/gtx/quaternion.hpp>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/query_accept.h"

namespace outpost {
namespace {

// The object is read from the collider, so `c` must not be null.
void fill(CastHit& h, Collider* c, glm::vec3 point, glm::vec3 normal, float distance) {
    h.collider = c;
    h.object = &c->object();
    h.point = point;
    h.normal = normal;
    h.distance = distance;
}

// Keeps the nearest hit per collider: a mesh reports each triangle it is hit on.
void add_hit(CastHits& all, Collider* c, glm::vec3 point, glm::vec3 normal, float distance) {
    for (CastHit& h : all)
        if (h.collider.get() == c) {
            // A mesh hit at 4 and then at 2.5 ends with the point, normal and distance of the 2.5
            // hit.
            if (distance < h.distance) fill(h, c, point, normal, distance);
            return;
        }
    fill(all.emplace_back(), c, point, normal, distance);
}

// Bullet reports hits in the order it visits bodies, not by distance. Hits at equal distance come
// out in no fixed order.
void sort_hits(CastHits& all) {
    std::sort(all.begin(), all.end(),
              [](const CastHit& a, const CastHit& b) { return a.distance < b.distance; });
}

// Receives ray hits in one of two modes. With `all` set it gathers an entry per collider;
// otherwise it writes the nearest hit to `closest`, which must then not be null. The fraction it
// returns tells Bullet how far along the ray to keep looking.
struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryAccept accept;
    float length;
    btVector3 from, to;
    CastHit* closest;
    CastHits* all;
    bool found = false;

    RayCallback(const QueryFilter& f, float len, btVector3 a, btVector3 b, CastHit* c, CastHits* v)
        : accept{f}, length(len), from(a), to(b), closest(c), all(v) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        Collider* c = static_cast<Collider*>(r.m_collisionObject->getUserPointer());
        // Some shapes report the normal in the body's own space; the body's rotation turns it into
        // world space.
        btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                      : r.m_collisionObject->getWorldTransform().getBasis() *
                                            r.m_hitNormalLocal;
        // Bullet gives only a fraction of the ray: on a ray of length 10 from x = 0 along x, 0.25
        // means x = 2.5 and distance 2.5.
        btVector3 p = from.lerp(to, r.m_hitFraction);
        found = true;
        m_collisionObject = r.m_collisionObject;
        if (all) {
            add_hit(*all, c, to_glm(p), to_glm(n.safeNormalize()), r.m_hitFraction * length);
            return m_closestHitFraction; // keep looking all the way
        }
        // Shortens the ray to this hit, so Bullet passes over anything farther and a later
        // overwrite of `closest` can only be nearer.
        m_closestHitFraction = r.m_hitFraction;
        fill(*closest, c, to_glm(p), to_glm(n.safeNormalize()), r.m_hitFraction * length);
        return r.m_hitFraction;
    }
};

// Works in the same two modes as RayCallback, for a convex shape in motion. `direction` matters
// only for the sign of its dot product with a hit's normal.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    QueryAccept accept;
    float length;
    btVector3 direction;
    CastHit* closest;
    CastHits* all;
    bool found = false;

    SweepCallback(const QueryFilter& f, float len, btVector3 dir, CastHit* c, CastHits* v)
        : accept{f}, length(len), direction(dir), closest(c), all(v) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // A hit at fraction 0 counts only with `start_contacts` set and motion into the surface.
    // Moving along (0, -1, 0) on a floor with normal (0, 1, 0) gives -1 and stops; moving up gives
    // 1, so the shape can leave the floor.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normal_in_world) override {
        Collider* c = static_cast<Collider*>(r.m_hitCollisionObject->getUserPointer());
        btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                            r.m_hitNormalLocal;
        // Bullet reports some shapes the sweep starts in at fraction 0 and others not at all;
        // leave them out as rays do, unless asked to stop at surfaces pressed into.
        if (!(r.m_hitFraction > 0) && !(accept.filter.start_contacts && n.dot(direction) < 0))
            return m_closestHitFraction;
        // Set after the start test, so an ignored starting contact does not make the cast report a
        // hit.
        found = true;
        if (all) {
            add_hit(*all, c, to_glm(r.m_hitPointLocal), to_glm(n.safeNormalize()),
                    r.m_hitFraction * length);
            // The fraction is left untouched, so hits farther along are still reported.
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        fill(*closest, c, to_glm(r.m_hitPointLocal), to_glm(n.safeNormalize()),
             r.m_hitFraction * length);
        return r.m_hitFraction;
    }
};

// A unit direction and a usable length, or false when the cast can find nothing.
bool cast_line(glm::vec3 direction, float& max_distance, glm::vec3& unit) {
    float len = glm::length(direction);
    // The negated comparisons also refuse NaN, and a near-zero direction is turned away before it
    // is divided by.
    if (!(len > 1e-12f) || !std::isfinite(len) || !(max_distance > 0)) return false;
    unit = direction / len;
    // Clamped in place: an infinite reach becomes kMaxDistance. Callers must use this new value
    // for both the end point and the length.
    max_distance = std::min(max_distance, PhysicsWorld::kMaxDistance);
    return true;
}

} // namespace

// Syncs first so that colliders moved since the last query are seen. `length` must be the distance
// from `from` to `to`, because the callback multiplies hit fractions by it.
bool PhysicsWorld::ray(glm::vec3 from, glm::vec3 to, float length, CastHit* closest, CastHits* all,
                       const QueryFilter& filter) {
    sync();
    RayCallback cb(filter, length, to_bt(from), to_bt(to), closest, all);
    world_->rayTest(cb.from, cb.to, cb);
    return cb.found;
}

// Here `length` must also be above 0, since it divides the offset between the two origins; the
// casts get that from cast_line().
bool PhysicsWorld::sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                         float length, CastHit* closest, CastHits* all, const QueryFilter& filter) {
    sync();
    btVector3 dir = to.getOrigin() - from.getOrigin();
    SweepCallback cb(filter, length, dir / length, closest, all);
    world_->convexSweepTest(&shape, from, to, cb);
    return cb.found;
}

// When this returns false, `hit` keeps whatever it held before, so check the result before reading
// it.
bool PhysicsWorld::ray_cast(glm::vec3 origin, glm::vec3 direction, float max_distance, CastHit& hit,
                            const QueryFilter& filter) {
    glm::vec3 unit;
    if (!cast_line(direction, max_distance, unit)) return false;
    return ray(origin, origin + unit * max_distance, max_distance, &hit, nullptr, filter);
}

size_t PhysicsWorld::ray_cast_all(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                  CastHits& hits, const QueryFilter& filter) {
    // Cleared before the line is checked, so a refused cast also leaves the list empty.
    hits.clear();
    glm::vec3 unit;
    if (!cast_line(direction, max_distance, unit)) return 0;
    ray(origin, origin + unit * max_distance, max_distance, nullptr, &hits, filter);
    sort_hits(hits);
    return hits.size();
}

bool PhysicsWorld::sphere_cast(glm::vec3 origin, float radius, glm::vec3 direction,
                               float max_distance, CastHit& hit, const QueryFilter& filter) {
    // Without a usable radius the sphere is treated as a point and cast as a ray.
    if (!(radius > 0)) return ray_cast(origin, direction, max_distance, hit, filter);
    glm::vec3 unit;
    if (!cast_line(direction, max_distance, unit)) return false;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), to_bt(origin));
    // The distance found is how far the centre travels: a sphere of radius 0.5 dropped from height
    // 3 onto a floor at 0 reports about 2.5.
    btTransform to(btQuaternion::getIdentity(), to_bt(origin + unit * max_distance));
    return sweep(sphere, from, to, max_distance, &hit, nullptr, filter);
}

size_t PhysicsWorld::sphere_cast_all(glm::vec3 origin, float radius, glm::vec3 direction,
                                     float max_distance, CastHits& hits,
                                     const QueryFilter& filter) {
    // ray_cast_all() clears `hits` itself, so this early path leaves no old entries.
    if (!(radius > 0)) return ray_cast_all(origin, direction, max_distance, hits, filter);
    hits.clear();
    glm::vec3 unit;
    if (!cast_line(direction, max_distance, unit)) return 0;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), to_bt(origin));
    btTransform to(btQuaternion::getIdentity(), to_bt(origin + unit * max_distance));
    sweep(sphere, from, to, max_distance, nullptr, &hits, filter);
    sort_hits(hits);
    return hits.size();
}

bool PhysicsWorld::capsule_cast(glm::vec3 bottom, glm::vec3 top, float radius, glm::vec3 direction,
                                float max_distance, CastHit& hit, const QueryFilter& filter) {
    glm::vec3 axis = top - bottom;
    float half = glm::length(axis) * 0.5f;
    // With the ends practically together there is no axis to turn onto, and the capsule is just a
    // sphere.
    if (!(half > 1e-6f)) return sphere_cast(bottom, radius, direction, max_distance, hit, filter);
    // Unlike a sphere, a capsule with no radius does not fall back to a ray, since a line segment
    // sweeps out more than one ray.
    if (!(radius > 0)) return false;
    glm::vec3 unit;
    if (!cast_line(direction, max_distance, unit)) return false;
    // Bullet takes the distance between cap centres, not the full height: ends at y = 0.5 and 1.5
    // give half 0.5 and pass 1.
    btCapsuleShape capsule(radius, 2 * half);
    // The shape stands along y; turn y onto the capsule's axis.
    glm::quat turn = glm::rotation(glm::vec3(0, 1, 0), axis / (2 * half));
    glm::vec3 mid = (bottom + top) * 0.5f;
    btTransform from(to_bt(turn), to_bt(mid));
    // Both transforms share the same turn, so the capsule slides without rotating.
    btTransform to(to_bt(turn), to_bt(mid + unit * max_distance));
    return sweep(capsule, from, to, max_distance, &hit, nullptr, filter);
}

bool PhysicsWorld::line_cast(glm::vec3 from, glm::vec3 to, CastHit& hit,
                             const QueryFilter& filter) {
    // cast_line() normalises the offset. Equal points give length 0 and find nothing, and a line
    // longer than kMaxDistance is cut short there.
    return ray_cast(from, to - from, glm::length(to - from), hit, filter);
}

bool PhysicsWorld::line_cast(glm::vec3 from, glm::vec3 to, const QueryFilter& filter) {
    CastHit hit;
    return line_cast(from, to, hit, filter);
}

} // namespace outpost
