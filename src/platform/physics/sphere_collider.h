#pragma once
#include "platform/physics/collider.h"

namespace outpost {

// A sphere; under a non-uniform scale it takes the largest axis, staying a sphere.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    std::array<float, 4> shape_params(glm::vec3 scale) const override;
    bool update_shape(ColliderBody& body, const std::array<float, 4>& params,
                      std::string& err) override;

    static void describe(Describe<SphereCollider>& d);
};

} // namespace outpost
