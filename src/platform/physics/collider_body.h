#pragma once
#include <array>
#include <limits>
#include <memory>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/block_pool.h"

namespace outpost {

// The Bullet side of one collider: its collision object, its shape and what they were last
// synced from. Owned by the collider, linked into the physics world while it is in it.
struct ColliderBody : Pooled {
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    // Shape parameters at world scale the shape was built from; a difference rebuilds it.
    // Not a number at first: equal to no parameters, so a new body always builds its shape.
    static constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    std::array<float, 4> params{kNone, kNone, kNone, kNone};
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int index = -1; // place in the physics world's list, -1 when not in the world
};

} // namespace outpost
