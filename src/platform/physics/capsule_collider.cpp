/*
 * Turns radius and height into the form Bullet wants, a radius plus the distance between cap
 * centres, and derives the world-space segment from the same numbers so the two agree.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflect/describe.h"
#include "platform/physics/collider_body.h"

namespace outpost {

std::array<float, 4> CapsuleCollider::shape_params(glm::vec3 scale) const {
    glm::vec3 s = glm::abs(scale);
    // A Bullet capsule has a round cross-section, so the wider of the x and z scales sets the
    // radius.
    float r = radius * std::max(s.x, s.z);
    float h = height * s.y;
    // Radius 0.5 and height 2 give {0.5, 1}; height 0.8 would give -0.2 and is clamped to 0, a
    // sphere.
    return {r, std::max(0.0f, h - 2 * r), 0, 0};
}

bool CapsuleCollider::update_shape(ColliderBody& body, const std::array<float, 4>& p,
                                   std::string& err) {
    if (!(p[0] > 0) || !std::isfinite(p[0] + p[1])) {
        err = "radius must be above 0";
        return false;
    }
    body.shape = std::make_unique<btCapsuleShape>(p[0], p[1]);
    return true;
}

void CapsuleCollider::world_segment(glm::vec3& bottom, glm::vec3& top, float& world_radius) const {
    std::array<float, 4> p = shape_params(transform().lossy_scale());
    glm::vec3 mid = transform().transform_point(center);
    glm::vec3 up = transform().rotation() * glm::vec3(0, 1, 0);
    bottom = mid - up * (p[1] * 0.5f);
    top = mid + up * (p[1] * 0.5f);
    world_radius = p[0];
}

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    describe_common(d);
    d.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
}

} // namespace outpost
