#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/pool_containers.h"
#include "platform/physics/nav_role.h"

namespace outpost {

class PhysicsWorld;
struct ColliderBody;
template <class T>
class Describe;

// Base of the collider shapes. A collider is in the physics world while it is enabled on an
// active object; it sits on its object's layer (read at each query) and follows its
// object's transform, synced before queries. Changes to a shape's own fields (size,
// radius, ...) are picked up at the next frame, or at once after `refresh()`. A shape that
// cannot be built (a radius of 0, a broken mesh) is logged and stays out of the world until
// the collider is enabled again.
class Collider : public Component {
public:
    glm::vec3 center{0.0f}; // in the object's local space
    bool trigger = false;   // a volume that overlap tests find and casts pass through
    // What it is made of ("sand", "snow", "wood", "metal", "body"; empty: not said): how a
    // bullet striking it sounds. Nothing in play reads it.
    std::string material;

    Collider();
    ~Collider() override;

    void on_enable() override;
    void on_disable() override;

    bool in_world() const;
    PhysicsWorld* physics() const { return physics_; }
    // Re-reads the shape's fields and the transform now.
    void refresh();

    // Collisions switched off against `other` (see PhysicsWorld::ignore_collision).
    bool ignores(const Collider& other) const;

    // Static geometry for the navigation mesh: world-space triangles (x, y, z per vertex,
    // three indices per triangle, wound so that cross(b - a, c - a) points out of the
    // surface). Shapes without a navigation role add nothing.
    virtual NavRole nav_role() const { return NavRole::None; }
    virtual void append_triangles(std::vector<float>& verts, std::vector<int>& tris) const;

    ColliderBody* body() const { return body_.get(); }
    // "BoxCollider on 'Level/Wall'", for messages.
    std::string label() const;

    // Shape parameters at a world scale; the physics world rebuilds the shape when they
    // change. Invalid parameters (a radius of 0) keep the collider out of the world.
    virtual std::array<float, 4> shape_params(glm::vec3 scale) const = 0;
    // Builds or adjusts the shape in `body` for `params`; false with `err` when it cannot.
    virtual bool update_shape(ColliderBody& body, const std::array<float, 4>& params,
                              std::string& err) = 0;

protected:
    // Fields every shape shares, for the shapes' describe().
    template <class T>
    static void describe_common(Describe<T>& d);

private:
    friend class PhysicsWorld;
    std::unique_ptr<ColliderBody> body_;
    PhysicsWorld* physics_ = nullptr; // the world it is in; services outlive components
    PoolVector<Collider*> ignored_;   // sorted; kept on both sides of each pair
    bool reported_ = false;           // an invalid shape has been logged
};

template <class T>
void Collider::describe_common(Describe<T>& d) {
    d.field("center", &Collider::center)
        .field("trigger", &Collider::trigger)
        .field("material", &Collider::material);
}

} // namespace outpost
