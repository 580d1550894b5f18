/*
 * Keeps position, rotation and scale relative to the parent and works out world values by walking
 * up the parent chain at each call, so their cost grows with depth. World setters go the other
 * way, converting through the parent's inverse before storing a local value. Each change made here
 * bumps the shared epoch through touch, which is how caches learn of it.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/scene_object.h"
#include "platform/math/euler.h"
#include "platform/math/rotation.h"

namespace outpost {

void Transform::set_parent(Transform* parent, bool keep_world) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->is_child_of(*this)) return; // would make a cycle
    // World values are read before the link changes; afterwards they would be measured under the
    // new parent.
    glm::vec3 p = position();
    glm::quat r = rotation();
    glm::vec3 s = lossy_scale();
    if (parent_) parent_->detach_child(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keep_world) {
        set_position(p);
        set_rotation(r);
        glm::vec3 ps = parent_ ? parent_->lossy_scale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3. An axis where the parent's
        // scale is 0 cannot be divided and takes the world scale as it is.
        local_scale_ = glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                                 ps.z != 0 ? s.z / ps.z : s.z);
    }
    // Needed even without keep_world: the local values stay, but the world values move with the
    // new parent.
    touch();
    owner_->hierarchy_changed();
}

// Removes only the parent's entry and keeps the order of the siblings. The child's parent_ is left
// for the caller to deal with.
void Transform::detach_child(Transform* c) {
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it != children_.end()) children_.erase(it);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::is_child_of(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::set_local_position(glm::vec3 p) {
    local_position_ = p;
    touch();
}
void Transform::set_local_rotation(glm::quat q) {
    // Kept at unit length, as rotation() returns it unchanged for an object without a parent.
    local_rotation_ = glm::normalize(q);
    touch();
}
void Transform::set_local_scale(glm::vec3 s) {
    local_scale_ = s;
    touch();
}

glm::vec3 Transform::local_euler_angles() const { return quat_to_euler(local_rotation_); }
void Transform::set_local_euler_angles(glm::vec3 d) { set_local_rotation(euler_to_quat(d)); }

glm::mat4 Transform::local_to_world() const {
    // Applied from right to left: scale, rotation, translation, then the parent's matrix, the same
    // order as transform_point.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                  glm::scale(glm::mat4(1.0f), local_scale_);
    return parent_ ? parent_->local_to_world() * m : m;
}

glm::mat4 Transform::world_to_local() const { return glm::inverse(local_to_world()); }

glm::vec3 Transform::position() const {
    return parent_ ? parent_->transform_point(local_position_) : local_position_;
}

glm::quat Transform::rotation() const {
    // Normalized at every level so that rounding does not build up along a deep chain.
    return parent_ ? glm::normalize(parent_->rotation() * local_rotation_) : local_rotation_;
}

glm::vec3 Transform::lossy_scale() const {
    // A product axis by axis that ignores rotation. Under a parent scaled (1, 2, 1), a child
    // turned 90 degrees about z still reads (1, 2, 1), although its own x axis is the stretched
    // one.
    return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::set_position(glm::vec3 p) {
    local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
    touch();
}

void Transform::set_rotation(glm::quat q) {
    q = glm::normalize(q);
    // Solves parent rotation * local = q for the local part.
    local_rotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    touch();
}

void Transform::set_position_and_rotation(glm::vec3 p, glm::quat q) {
    set_position(p);
    set_rotation(q);
}

glm::vec3 Transform::euler_angles() const { return quat_to_euler(rotation()); }
void Transform::set_euler_angles(glm::vec3 d) { set_rotation(euler_to_quat(d)); }

glm::vec3 Transform::right() const { return right_of(rotation()); }
glm::vec3 Transform::up() const { return up_of(rotation()); }
glm::vec3 Transform::forward() const { return forward_of(rotation()); }

void Transform::look_at(glm::vec3 target, glm::vec3 up) {
    glm::vec3 d = target - position();
    // Closer than 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (glm::dot(d, d) < 1e-12f) return;
    set_rotation(look_rotation(d, up));
}

glm::vec3 Transform::transform_point(glm::vec3 local) const {
    glm::vec3 p = local_position_ + local_rotation_ * (local_scale_ * local);
    return parent_ ? parent_->transform_point(p) : p;
}

// Undoes transform_point from the root down: with position (5, 0, 0), scale 2 and no rotation, (1,
// 0, 0) goes out to (7, 0, 0) and comes back as 2 / 2 = 1. An axis with zero scale gives 0 instead
// of a division by zero.
glm::vec3 Transform::inverse_transform_point(glm::vec3 world) const {
    glm::vec3 p = parent_ ? parent_->inverse_transform_point(world) : world;
    glm::vec3 q = glm::inverse(local_rotation_) * (p - local_position_);
    return {local_scale_.x != 0 ? q.x / local_scale_.x : 0.0f,
            local_scale_.y != 0 ? q.y / local_scale_.y : 0.0f,
            local_scale_.z != 0 ? q.z / local_scale_.z : 0.0f};
}

// Uses rotation only, so scale and position do not affect a direction and its length is kept.
glm::vec3 Transform::transform_direction(glm::vec3 local) const { return rotation() * local; }
glm::vec3 Transform::inverse_transform_direction(glm::vec3 world) const {
    return glm::inverse(rotation()) * world;
}

} // namespace outpost
