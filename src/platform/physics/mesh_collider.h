#pragma once
#include <memory>

#include "platform/physics/collider.h"

namespace outpost {

enum class MeshShape : int { Custom = 0, Plane = 1 };

template <>
const EnumInfo& enum_info<MeshShape>();

struct MeshShapeData;

// A static triangle mesh: `vertices` and `triangles` (three vertex indices each), or a
// generated shape (`shape: Plane`, a flat ground of `plane_size` on the object's x-z plane
// facing up). The mesh is read when the collider first enters the physics world; scaling
// follows the object without rebuilding it.
class MeshCollider : public Collider {
public:
    MeshShape shape = MeshShape::Custom;
    glm::vec2 plane_size{10.0f, 10.0f};
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    NavRole navigation = NavRole::None;

    MeshCollider();
    ~MeshCollider() override;

    // The mesh in local space, generated or given; false with `err` for a broken mesh.
    bool local_mesh(std::vector<glm::vec3>& verts, std::vector<int>& tris, std::string& err) const;

    NavRole nav_role() const override { return navigation; }
    void append_triangles(std::vector<float>& verts, std::vector<int>& tris) const override;
    std::array<float, 4> shape_params(glm::vec3 scale) const override;
    bool update_shape(ColliderBody& body, const std::array<float, 4>& params,
                      std::string& err) override;

    static void describe(Describe<MeshCollider>& d);

private:
    std::unique_ptr<MeshShapeData> data_;
};

} // namespace outpost
