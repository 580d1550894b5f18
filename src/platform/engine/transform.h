#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/block_pool.h"

namespace outpost {

class SceneObject;

// Place of a scene object: local position, rotation and scale under an optional parent.
// World values are derived on demand from the parent chain, so they are never stale.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    // hierarchy
    Transform* parent() const { return parent_; }
    void set_parent(Transform* parent, bool keep_world = true);
    using Children = std::vector<Transform*, PoolAllocator<Transform*>>;
    const Children& children() const { return children_; }
    size_t child_count() const { return children_.size(); }
    Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    Transform& root();
    bool is_child_of(const Transform& other) const; // true for itself too

    // local values
    glm::vec3 local_position() const { return local_position_; }
    glm::quat local_rotation() const { return local_rotation_; }
    glm::vec3 local_scale() const { return local_scale_; }
    void set_local_position(glm::vec3 p);
    void set_local_rotation(glm::quat q);
    void set_local_scale(glm::vec3 s);
    glm::vec3 local_euler_angles() const; // each in [0, 360)
    void set_local_euler_angles(glm::vec3 degrees);

    // world values
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossy_scale() const;
    void set_position(glm::vec3 p);
    void set_rotation(glm::quat q);
    glm::vec3 euler_angles() const; // each in [0, 360)
    void set_euler_angles(glm::vec3 degrees);
    void set_position_and_rotation(glm::vec3 p, glm::quat q);

    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;
    // Turns so that forward points at the target, with up as close to `up` as possible.
    void look_at(glm::vec3 target, glm::vec3 up = {0, 1, 0});
    void translate(glm::vec3 world_delta) { set_position(position() + world_delta); }

    glm::mat4 local_to_world() const;
    glm::mat4 world_to_local() const;
    glm::vec3 transform_point(glm::vec3 local) const;
    glm::vec3 inverse_transform_point(glm::vec3 world) const;
    glm::vec3 transform_direction(glm::vec3 local) const;
    glm::vec3 inverse_transform_direction(glm::vec3 world) const;

    // Bumped by every change of any transform; lets caches (physics) know when to resync.
    static uint64_t change_epoch() { return epoch_; }

private:
    friend class World;
    friend class SceneObject;
    void detach_child(Transform* c);
    static void touch() { ++epoch_; }

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    Children children_;
    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale_{1.0f};
    static inline uint64_t epoch_ = 0;
};

} // namespace outpost
