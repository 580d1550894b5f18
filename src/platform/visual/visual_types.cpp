#include "platform/visual/visual_types.h"

#include "platform/engine/reflect/describe.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/math/triangle_mesh.h"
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
    return check_triangle_mesh(vertices, triangles, err);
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
