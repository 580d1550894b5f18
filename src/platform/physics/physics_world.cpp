/*
 * Keeps Bullet's collision world in step with the enabled colliders. add() fits a shape, sets the
 * pose and links the body; sync() later re-reads shapes and transforms, before queries when the
 * transform epoch has moved and every frame regardless. `colliders_` has no gaps, and each linked
 * body's `index` is its place in that list, with -1 for a body outside the world.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_body.h"

namespace outpost {

// Bullet's collision world and what it is made of. The broadphase keeps no pair cache:
// nothing here asks for contacts between bodies, and a cache would only grow.
struct BulletParts {
    // Each member takes the address of earlier ones, so this order of construction, and its
    // reverse on destruction, must be kept.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btNullPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btCollisionWorld world{&dispatcher, &broadphase, &config};
};

PhysicsWorld::PhysicsWorld() : parts_(std::make_unique<BulletParts>()), world_(&parts_->world) {}

PhysicsWorld::~PhysicsWorld() {
    // Colliders normally leave before the service goes; take out any that did not.
    for (Collider* c : colliders_) {
        world_->removeCollisionObject(&c->body_->object);
        c->body_->index = -1;
        c->physics_ = nullptr;
    }
}

void PhysicsWorld::before_frame(World&) {
    // Forced because editing a field such as a radius need not change the transform epoch.
    sync(true);
}

void PhysicsWorld::add(Collider& c) {
    if (c.body_ && c.body_->index >= 0) return;
    if (!c.body_) {
        c.body_ = std::make_unique<ColliderBody>();
        // Queries use this pointer to get from a Bullet object back to its collider.
        c.body_->object.setUserPointer(&c);
    }
    ColliderBody& b = *c.body_;
    // On failure the body stays unlinked with index -1 and is used again at the next add().
    if (!fit_shape(c, c.shape_params(c.transform().lossy_scale()))) return;
    b.position = c.transform().transform_point(c.center);
    b.rotation = c.transform().rotation();
    b.object.setWorldTransform(btTransform(to_bt(b.rotation), to_bt(b.position)));
    world_->addCollisionObject(&b.object, btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
    b.index = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    c.physics_ = this;
}

void PhysicsWorld::remove(Collider& c) {
    if (!c.body_ || c.body_->index < 0) return;
    size_t i = static_cast<size_t>(c.body_->index);
    world_->removeCollisionObject(&c.body_->object);
    // The last collider fills the gap: removing A from [A, B, C] leaves [C, B] with C's index now
    // 0. If `c` is itself the last, its index is rewritten here, so -1 must be set afterwards.
    colliders_[i] = colliders_.back();
    colliders_[i]->body_->index = static_cast<int>(i);
    colliders_.pop_back();
    c.body_->index = -1;
}

bool PhysicsWorld::fit_shape(Collider& c, const std::array<float, 4>& params) {
    ColliderBody& b = *c.body_;
    if (params == b.params) return true;
    std::string err;
    if (!c.update_shape(b, params, err)) {
        if (!c.reported_) c.world().log().write("error: " + c.label() + ": " + err);
        c.reported_ = true;
        return false;
    }
    // Stored only on success, so a failed shape is not mistaken for a built one.
    b.params = params;
    // update_shape() may have replaced the shape object, so Bullet's pointer is renewed.
    b.object.setCollisionShape(b.shape.get());
    return true;
}

bool PhysicsWorld::sync_one(Collider& c) {
    ColliderBody& b = *c.body_;
    const Transform& t = c.transform();
    std::array<float, 4> params = c.shape_params(t.lossy_scale());
    // Taken before fit_shape(), which stores the new parameters and would hide the difference.
    bool changed = params != b.params;
    if (!fit_shape(c, params)) return false;
    glm::vec3 p = t.transform_point(c.center);
    glm::quat r = t.rotation();
    if (changed || p != b.position || r != b.rotation) {
        b.position = p;
        b.rotation = r;
        b.object.setWorldTransform(btTransform(to_bt(r), to_bt(p)));
        // The bounds depend on shape and pose, so a resized shape needs this even if it has not
        // moved.
        world_->updateSingleAabb(&b.object);
    }
    return true;
}

void PhysicsWorld::sync(bool force) {
    uint64_t epoch = Transform::change_epoch();
    if (!force && epoch == synced_epoch_) return;
    for (size_t i = 0; i < colliders_.size();) {
        Collider* c = colliders_[i];
        if (sync_one(*c))
            ++i;
        else
            remove(*c); // a shape that became invalid leaves; the last one moved into slot i
    }
    synced_epoch_ = epoch;
}

void PhysicsWorld::refresh(Collider& c) {
    if (c.in_world() && !sync_one(c)) remove(c);
}

// Updates both lists so that ignores() answers the same from either side. Inserting at the lower
// bound keeps them sorted, and repeating a call changes nothing.
void PhysicsWorld::ignore_collision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    auto set = [](PoolVector<Collider*>& list, Collider* other, bool on) {
        auto it = std::lower_bound(list.begin(), list.end(), other);
        bool has = it != list.end() && *it == other;
        if (on && !has) list.insert(it, other);
        if (!on && has) list.erase(it);
    };
    set(a.ignored_, &b, ignore);
    set(b.ignored_, &a, ignore);
}

} // namespace outpost
