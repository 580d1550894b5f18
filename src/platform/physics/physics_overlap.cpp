// Overlap tests: which colliders touch a volume or a probe shape.
#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/query_accept.h"

namespace outpost {
namespace {

// Collects the colliders touching the probe. Bullet asks needsCollision() about each candidate
// first, then calls addSingleResult() for the contact points of those accepted.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    QueryAccept accept;
    const btCollisionObject* probe;
    std::vector<Collider*>& out;

    OverlapCallback(const QueryFilter& f, const btCollisionObject* p, std::vector<Collider*>& o)
        : accept{f}, probe(p), out(o) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The probe can be a body that is itself in the world, as in overlap(), and must not find
        // itself.
        return o != probe && accept(o);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet may pass the pair in either order, so the hit is whichever object is not the
        // probe.
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        auto* c = static_cast<Collider*>(other->getUserPointer());
        // One pair can yield several contact points; the search keeps each collider in the list
        // once.
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return 0;
    }
};

} // namespace

// The common end of the overlap queries: empties `out`, brings moved colliders up to date, then
// tests the probe. When the caller named no source, `self` becomes it, on a copy so that the
// caller's filter is unchanged.
size_t PhysicsWorld::contact(btCollisionObject& probe, const Collider* self,
                             std::vector<Collider*>& out, const QueryFilter& filter) {
    out.clear();
    sync();
    QueryFilter f = filter;
    if (self && !f.source) f.source = self;
    OverlapCallback cb(f, &probe, out);
    world_->contactTest(&probe, cb);
    return out.size();
}

size_t PhysicsWorld::overlap(const Collider& volume, std::vector<Collider*>& out,
                             const QueryFilter& filter) {
    // A collider outside the world may have no body or shape to test with. The list is still
    // cleared, so old results do not linger.
    if (!volume.in_world()) {
        out.clear();
        return 0;
    }
    return contact(volume.body()->object, &volume, out, filter);
}

size_t PhysicsWorld::overlap_sphere(glm::vec3 center, float radius, std::vector<Collider*>& out,
                                    const QueryFilter& filter) {
    // Written as a negated comparison so that NaN is refused along with 0 and negative radii.
    if (!(radius > 0)) {
        out.clear();
        return 0;
    }
    btSphereShape sphere(radius);
    // The probe is never added to the world, so it can live on the stack and needs no removal.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(center)));
    return contact(probe, nullptr, out, filter);
}

size_t PhysicsWorld::overlap_box(glm::vec3 center, glm::vec3 half_extents, glm::quat rotation,
                                 std::vector<Collider*>& out, const QueryFilter& filter) {
    glm::vec3 h = glm::abs(half_extents);
    if (!(h.x > 0 && h.y > 0 && h.z > 0)) {
        out.clear();
        return 0;
    }
    btBoxShape box(to_bt(h));
    // Bullet's margin lies inside the half extents, so it may not exceed the thinnest one: a
    // margin of 0.04 with halves (1, 0.02, 1) is cut to 0.02.
    box.setMargin(std::min({box.getMargin(), h.x, h.y, h.z}));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(btTransform(to_bt(rotation), to_bt(center)));
    return contact(probe, nullptr, out, filter);
}

bool PhysicsWorld::overlaps_tag(const Collider& volume, std::string_view tag,
                                const QueryFilter& filter) {
    // `scratch_` is a member reused between calls; its contents last only until the next use.
    overlap(volume, scratch_, filter);
    for (Collider* c : scratch_)
        if (c->object().compare_tag(tag)) return true;
    return false;
}

} // namespace outpost
