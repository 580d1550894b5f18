/*
 * Works out the one number a sphere's Bullet shape depends on, its scaled radius, and builds the
 * shape from it.
 */
#include "platform/physics/sphere_collider.h"

#include <cmath>

#include "platform/engine/reflect/describe.h"
#include "platform/physics/collider_body.h"

namespace outpost {

std::array<float, 4> SphereCollider::shape_params(glm::vec3 scale) const {
    // A mirrored axis counts by its size: radius 0.5 under scale (1, -3, 2) gives 1.5.
    glm::vec3 s = glm::abs(scale);
    return {radius * std::max({s.x, s.y, s.z}), 0, 0, 0};
}

bool SphereCollider::update_shape(ColliderBody& body, const std::array<float, 4>& p,
                                  std::string& err) {
    // Written as a negation so that a NaN radius is refused as well.
    if (!(p[0] > 0) || !std::isfinite(p[0])) {
        err = "radius must be above 0";
        return false;
    }
    body.shape = std::make_unique<btSphereShape>(p[0]);
    return true;
}

void SphereCollider::describe(Describe<SphereCollider>& d) {
    describe_common(d);
    d.field("radius", &SphereCollider::radius);
}

} // namespace outpost
