/*
 * Gives a box collider its Bullet shape and its triangles for the navigation mesh. The half
 * extents worked out by shape_params are what update_shape expects, which checks them and builds
 * the Bullet box. append_triangles takes its corners from the object's transform instead and needs
 * neither of them.
 */
#include "platform/physics/box_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflect/describe.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider_body.h"

namespace outpost {

std::array<float, 4> BoxCollider::shape_params(glm::vec3 scale) const {
    // The absolute value keeps a mirrored box valid: size 2 with scale -3 gives a half extent of
    // 3.
    glm::vec3 half = glm::abs(size * scale) * 0.5f;
    return {half.x, half.y, half.z, 0};
}

bool BoxCollider::update_shape(ColliderBody& body, const std::array<float, 4>& p,
                               std::string& err) {
    // Written as a negated test so that NaN fails too; an infinite extent makes the sum infinite.
    // On failure the body keeps the shape it had.
    if (!(p[0] > 0 && p[1] > 0 && p[2] > 0) || !std::isfinite(p[0] + p[1] + p[2])) {
        err = "size must be above 0 on every axis";
        return false;
    }
    auto box = std::make_unique<btBoxShape>(btVector3(p[0], p[1], p[2]));
    // Bullet keeps the margin inside the box; a thin box needs a thinner margin.
    box->setMargin(std::min({box->getMargin(), p[0], p[1], p[2]}));
    body.shape = std::move(box);
    return true;
}

void BoxCollider::append_triangles(std::vector<float>& verts, std::vector<int>& tris) const {
    const Transform& t = transform();
    // The lists may already hold other colliders' geometry, so indices start after the existing
    // vertices.
    int base = static_cast<int>(verts.size() / 3);
    glm::vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of `i` choose the side on x, y and z: corner 5 is +x, -y, +z.
        glm::vec3 local =
            center + size * 0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        corner[i] = t.transform_point(local);
        verts.insert(verts.end(), {corner[i].x, corner[i].y, corner[i].z});
    }
    glm::vec3 mid = t.transform_point(center);
    // Each face as a cycle of corners; the winding is fixed up against the outward direction.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        glm::vec3 face_mid = (corner[f[0]] + corner[f[1]] + corner[f[2]] + corner[f[3]]) * 0.25f;
        glm::vec3 n = glm::cross(corner[f[1]] - corner[f[0]], corner[f[2]] - corner[f[0]]);
        // Mirroring reverses the winding, so it is tested on the transformed corners. On an
        // unmirrored box the normal of the first face points inward, and 0, 2, 6, 4 becomes 0, 4,
        // 6, 2.
        bool flip = glm::dot(n, face_mid - mid) < 0;
        int a = f[0], b = f[1], c = f[2], d = f[3];
        if (flip) std::swap(b, d);
        tris.insert(tris.end(), {base + a, base + b, base + c, base + a, base + c, base + d});
    }
}

void BoxCollider::describe(Describe<BoxCollider>& d) {
    describe_common(d);
    d.field("size", &BoxCollider::size).field("navigation", &BoxCollider::navigation);
}

} // namespace outpost
