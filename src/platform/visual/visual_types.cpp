#include "platform/visual/visual_types.h"

#include <cmath>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/visual/directional_light.h"
#include "platform/visual/shape.h"

namespace outpost {

template <>
const EnumInfo& enum_info<ShapeKind>() {
    static const EnumInfo e{"ShapeKind",
                            {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Plane", 3}, {"Mesh", 4}}};
    return e;
}

bool Shape::mesh_valid(std::string& err) const {
    if (triangles.empty() || triangles.size() % 3 != 0) {
        err = "triangles must hold three vertex indices per triangle (it holds " +
              std::to_string(triangles.size()) + ")";
        return false;
    }
    for (size_t i = 0; i < vertices.size(); ++i)
        if (!std::isfinite(vertices[i].x + vertices[i].y + vertices[i].z)) {
            err = "vertex " + std::to_string(i) + " is not a finite point";
            return false;
        }
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size()) {
            err = "triangle index " + std::to_string(triangles[i]) + " (entry " +
                  std::to_string(i) + ") is out of range for " + std::to_string(vertices.size()) +
                  " vertices";
            return false;
        }
    return true;
}

void Shape::describe(Describe<Shape>& d) {
    d.field("kind", &Shape::kind)
        .field("size", &Shape::size)
        .field("radius", &Shape::radius)
        .field("height", &Shape::height)
        .field("center", &Shape::center)
        .field("color", &Shape::color)
        .field("lit", &Shape::lit)
        .field("vertices", &Shape::vertices)
        .field("triangles", &Shape::triangles);
}

void DirectionalLight::describe(Describe<DirectionalLight>& d) {
    d.field("color", &DirectionalLight::color)
        .field("intensity", &DirectionalLight::intensity)
        .field("ambient", &DirectionalLight::ambient);
}

void register_visual_types() {
    Registry& r = registry();
    r.add<Shape>("Shape");
    r.add<DirectionalLight>("DirectionalLight");
}

} // namespace outpost
