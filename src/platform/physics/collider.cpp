/*
 * Ties a collider's lifetime to the physics world: enabling adds it, and disabling or destruction
 * takes it out through the `physics_` pointer the world has set.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/physics/cast_hit.h"
#include "platform/physics/collider_body.h"
#include "platform/physics/physics_world.h"

namespace outpost {

template <>
const EnumInfo& enum_info<NavRole>() {
    static const EnumInfo e{"NavRole", {{"None", 0}, {"Walkable", 1}, {"Obstacle", 2}}};
    return e;
}

void CastHit::describe(Describe<CastHit>& d) {
    d.field("collider", &CastHit::collider)
        .field("object", &CastHit::object)
        .field("point", &CastHit::point)
        .field("normal", &CastHit::normal)
        .field("distance", &CastHit::distance);
}

Collider::Collider() = default;

Collider::~Collider() {
    // `physics_` stays set after a removal; a second remove() returns at once because the body's
    // index is already -1.
    if (physics_) physics_->remove(*this);
    // Each partner holds a raw pointer back to this collider, which would dangle if it were not
    // erased here.
    for (Collider* other : ignored_) std::erase(other->ignored_, this);
}

void Collider::on_enable() {
    if (PhysicsWorld* p = PhysicsWorld::of(world())) p->add(*this);
}

void Collider::on_disable() {
    if (physics_) physics_->remove(*this);
}

bool Collider::in_world() const {
    return body_ && body_->index >= 0;
}

void Collider::refresh() {
    if (in_world()) physics_->refresh(*this);
}

bool Collider::ignores(const Collider& other) const {
    // The search relies on the pointer order that ignore_collision() keeps; the cast only matches
    // the list's element type.
    return std::binary_search(ignored_.begin(), ignored_.end(), const_cast<Collider*>(&other));
}

void Collider::append_triangles(std::vector<float>&, std::vector<int>&) const {}

std::string Collider::label() const {
    return codec::type_name_of(typeid(*this)) + " on '" + object().path() + "'";
}

} // namespace outpost
