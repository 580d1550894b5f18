#pragma once
#include "platform/physics/collider.h"

namespace outpost {

// An upright capsule (along the object's up axis). `height` is the whole height, caps
// included; a height below two radii leaves a sphere.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    // World-space centres of the two cap spheres and the world radius.
    void world_segment(glm::vec3& bottom, glm::vec3& top, float& world_radius) const;

    std::array<float, 4> shape_params(glm::vec3 scale) const override;
    bool update_shape(ColliderBody& body, const std::array<float, 4>& params,
                      std::string& err) override;

    static void describe(Describe<CapsuleCollider>& d);
};

} // namespace outpost
