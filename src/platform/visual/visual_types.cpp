/*
 * Ties the 3D view's components to the engine's reflection. Each `describe` chains pairs of a
 * field name and a member pointer, and register_visual_types adds five component types to the
 * shared registry under their names. A field left out of its chain still compiles but is missing
 * from the description.
 */
#include "platform/visual/visual_types.h"

#include "platform/engine/reflect/describe.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/math/triangle_mesh.h"
#include "platform/visual/atmosphere.h"
#include "platform/visual/camera_drift.h"
#include "platform/visual/directional_light.h"
#include "platform/visual/model.h"
#include "platform/visual/shape.h"

namespace outpost {

template <>
const EnumInfo& enum_info<ShapeKind>() {
    // Built on the first call and kept to the program's end, so the returned reference stays good.
    // The numbers are written by hand and must match ShapeKind: Capsule is 2 in both, and a new
    // kind needs an entry here too.
    static const EnumInfo e{"ShapeKind",
                            {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Plane", 3}, {"Mesh", 4}}};
    return e;
}

// Checks the two lists whatever `kind` is, so a Box with no vertices goes through the same test as
// a Mesh.
bool Shape::mesh_valid(std::string& err) const {
    return check_triangle_mesh(vertices, triangles, err);
}

void Shape::describe(Describe<Shape>& d) {
    // The quoted name is separate from the member pointer: renaming the member in C++ leaves the
    // described name as it was.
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
        .field("ambient", &DirectionalLight::ambient)
        .field("shadows", &DirectionalLight::shadows)
        .field("shadow_range", &DirectionalLight::shadow_range);
}

void Atmosphere::describe(Describe<Atmosphere>& d) {
    d.field("sky_top", &Atmosphere::sky_top)
        .field("sky_horizon", &Atmosphere::sky_horizon)
        .field("ground_ambient", &Atmosphere::ground_ambient)
        .field("fog_color", &Atmosphere::fog_color)
        .field("fog_start", &Atmosphere::fog_start)
        .field("fog_end", &Atmosphere::fog_end)
        .field("sun_size", &Atmosphere::sun_size)
        .field("sun_glow", &Atmosphere::sun_glow)
        .field("cloud_cover", &Atmosphere::cloud_cover)
        .field("cloud_color", &Atmosphere::cloud_color);
}

void ModelClipMap::describe(Describe<ModelClipMap>& d) {
    d.field("state", &ModelClipMap::state)
        .field("clip", &ModelClipMap::clip)
        .field("ground_speed", &ModelClipMap::ground_speed)
        .field("loop", &ModelClipMap::loop);
}

void Model::describe(Describe<Model>& d) {
    d.field("asset", &Model::asset)
        .field("tint", &Model::tint)
        .field("casts_shadow", &Model::casts_shadow)
        .field("clips", &Model::clips)
        .field("fade", &Model::fade)
        .field("turn", &Model::turn)
        .field("near_fade", &Model::near_fade)
        .field("first_person_fov", &Model::first_person_fov);
}

// ModelClipMap is described above but not added here, since it is no Component, only the element
// type of Model's `clips`.
void register_visual_types() {
    Registry& r = registry();
    r.add<Shape>("Shape");
    r.add<DirectionalLight>("DirectionalLight");
    r.add<Model>("Model");
    r.add<Atmosphere>("Atmosphere");
    r.add<CameraDrift>("CameraDrift");
}

} // namespace outpost
