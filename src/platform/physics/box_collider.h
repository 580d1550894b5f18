#pragma once
#include "platform/physics/collider.h"

namespace outpost {

// A box of `size` around `center`, turned and scaled with its object.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
    NavRole navigation = NavRole::None;

    NavRole nav_role() const override { return navigation; }
    void append_triangles(std::vector<float>& verts, std::vector<int>& tris) const override;
    std::array<float, 4> shape_params(glm::vec3 scale) const override;
    bool update_shape(ColliderBody& body, const std::array<float, 4>& params,
                      std::string& err) override;

    static void describe(Describe<BoxCollider>& d);
};

} // namespace outpost
