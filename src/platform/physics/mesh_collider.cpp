/*
 * Builds a Bullet triangle mesh from given or generated geometry and hands the same geometry to
 * the navigation mesh, with local_mesh() as the source for both. The triangle tree is built once
 * and kept in `data_`; the body's shape is a scaled wrapper over it. A later scale change
 * therefore touches only the wrapper, and edits to the vertices after that first build do not
 * reach the shape.
 */
#include "platform/physics/mesh_collider.h"

#include <cmath>

#include "platform/engine/reflect/describe.h"
#include "platform/math/triangle_mesh.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider_body.h"
#include "platform/physics/physics_world.h"

namespace outpost {

template <>
const EnumInfo& enum_info<MeshShape>() {
    static const EnumInfo e{"MeshShape", {{"Custom", 0}, {"Plane", 1}}};
    return e;
}

// Bullet keeps pointers into the vertex and index arrays, so they live here beside the
// tree built over them.
struct MeshShapeData {
    std::vector<btScalar> verts;
    std::vector<int> tris;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    // Declared last so that it is destroyed first, before the arrays it points into.
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

MeshCollider::MeshCollider() = default;

// The base destructor also removes the collider, but it runs after `data_` is gone.
MeshCollider::~MeshCollider() {
    // Out of the world before the tree the shape stands on goes.
    if (PhysicsWorld* p = physics()) p->remove(*this);
}

bool MeshCollider::local_mesh(std::vector<glm::vec3>& verts, std::vector<int>& tris,
                              std::string& err) const {
    if (shape == MeshShape::Plane) {
        float w = plane_size.x * 0.5f, d = plane_size.y * 0.5f;
        if (!(w > 0 && d > 0) || !std::isfinite(w + d)) {
            err = "plane_size must be above 0 on both axes";
            return false;
        }
        verts = {{-w, 0, -d}, {w, 0, -d}, {-w, 0, d}, {w, 0, d}};
        // Wound to face up: at the default size, triangle 0, 2, 1 has edges (0, 0, 10) and (10, 0,
        // 0), whose cross product is (0, 100, 0).
        tris = {0, 2, 1, 1, 2, 3};
        return true;
    }
    if (!check_triangle_mesh(vertices, triangles, err)) return false;
    verts = vertices;
    tris = triangles;
    return true;
}

std::array<float, 4> MeshCollider::shape_params(glm::vec3 scale) const {
    return {scale.x, scale.y, scale.z, 0};
}

bool MeshCollider::update_shape(ColliderBody& body, const std::array<float, 4>& p,
                                std::string& err) {
    if (!(p[0] != 0 && p[1] != 0 && p[2] != 0)) {
        err = "a mesh cannot be scaled to 0";
        return false;
    }
    btVector3 scale(p[0], p[1], p[2]);
    // The geometry is already built, so a new scale costs no tree rebuild.
    if (data_ && body.shape) {
        body.shape->setLocalScaling(scale);
        return true;
    }
    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    if (!local_mesh(verts, tris, err)) return false;
    auto d = std::make_unique<MeshShapeData>();
    // The centre goes into the body's pose, as for every shape.
    for (glm::vec3 v : verts) d->verts.insert(d->verts.end(), {v.x, v.y, v.z});
    d->tris = std::move(tris);
    d->arrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(d->tris.size() / 3), d->tris.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(verts.size()), d->verts.data(), 3 * static_cast<int>(sizeof(btScalar)));
    d->tree = std::make_unique<btBvhTriangleMeshShape>(d->arrays.get(), true);
    body.shape = std::make_unique<btScaledBvhTriangleMeshShape>(d->tree.get(), scale);
    // Only the owning pointer moves; the arrays keep their addresses, so Bullet's pointers into
    // them stay valid.
    data_ = std::move(d);
    return true;
}

void MeshCollider::append_triangles(std::vector<float>& out_verts,
                                    std::vector<int>& out_tris) const {
    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    std::string err;
    if (!local_mesh(verts, tris, err)) return;
    // Indices continue after the vertices already there: with 12 floats present, base is 4 and
    // local index 2 becomes 6.
    int base = static_cast<int>(out_verts.size() / 3);
    for (glm::vec3 v : verts) {
        // The centre is a local offset, so it is added before the object's transform is applied.
        glm::vec3 w = transform().transform_point(v + center);
        out_verts.insert(out_verts.end(), {w.x, w.y, w.z});
    }
    for (int i : tris) out_tris.push_back(base + i);
}

void MeshCollider::describe(Describe<MeshCollider>& d) {
    describe_common(d);
    d.field("shape", &MeshCollider::shape)
        .field("plane_size", &MeshCollider::plane_size)
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles)
        .field("navigation", &MeshCollider::navigation);
}

} // namespace outpost
