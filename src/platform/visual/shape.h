#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/reflect/type_desc.h"

namespace outpost {

template <class T>
class Describe;

enum class ShapeKind : int { Box = 0, Sphere = 1, Capsule = 2, Plane = 3, Mesh = 4 };

// What an object looks like in the 3D view: a solid of one colour, in the object's local
// space (turned, scaled and placed with it), around `center`.
//   Box      `size` along x, y and z
//   Sphere   `radius`
//   Capsule  upright along y: `radius`, and `height` caps included
//   Plane    flat on x-z facing up: `size.x` by `size.z`
//   Mesh     `vertices` and `triangles` (three vertex indices each), drawn from both sides
// Switching the component off hides the shape.
class Shape : public Component {
public:
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    glm::vec3 center{0.0f};
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
    bool lit = true; // false: drawn at its colour whatever the light (markers, sky)
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    // Whether the mesh fields make a mesh that can be drawn; the reason when not.
    bool mesh_valid(std::string& err) const;

    static void describe(Describe<Shape>& d);
};

template <>
const EnumInfo& enum_info<ShapeKind>();

} // namespace outpost
