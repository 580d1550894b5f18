#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/world.h"
#include "platform/model/first_person_view.h"
#include "platform/visual/atmosphere.h"
#include "platform/visual/directional_light.h"
#include "platform/visual/shape.h"

namespace outpost::render {

namespace {

constexpr int kShadowSize = 1024;
// The size of one full joint block; every range bound for the shaders has this size, however few
// joints an item uses.
constexpr size_t kBlockBytes = sizeof(glm::mat4) * model::kMaxJoints;

glm::vec3 linear(glm::vec3 c) {
    return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f));
}
glm::vec4 linear(glm::vec4 c) {
    return {linear(glm::vec3(c)), c.w};
}
glm::vec3 encoded(glm::vec3 c) {
    return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(1.0f / 2.2f));
}

// Lets mesh_of() notice edited geometry without keeping a copy of it. The counts seed the hash,
// then every coordinate and index is mixed in order, so moving a vertex or reordering triangles
// changes it in practice. Colour is left out because it is a uniform and needs no new upload.
size_t hash_mesh(const Shape& s) {
    size_t h = s.vertices.size() * 31 + s.triangles.size();
    auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (const glm::vec3& v : s.vertices)
        for (int i = 0; i < 3; ++i) mix(std::hash<float>{}(v[i]));
    for (int t : s.triangles) mix(static_cast<size_t>(t));
    return h;
}

// Keeps normals at right angles to a surface under uneven scale: a scale of (2, 1, 1) gives
// normals a scale of (0.5, 1, 1). Translation is dropped, as normals are directions.
glm::mat3 normal_matrix(const glm::mat4& m) {
    return glm::transpose(glm::inverse(glm::mat3(m)));
}

} // namespace

// Shapes in colour through the lit shader's plain build.
struct SceneRenderer::ColorSink : Sink {
    const LitProgram& sh;
    bool transparent;
    size_t& drawn;
    ColorSink(const LitProgram& s, bool t, size_t& d) : sh(s), transparent(t), drawn(d) {}
    void solid(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color, bool lit,
               bool two_sided) override {
        glUniformMatrix4fv(sh.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(sh.normal, 1, GL_FALSE, glm::value_ptr(normal_matrix(model)));
        glUniform4fv(sh.color, 1, glm::value_ptr(linear(color)));
        glUniform1i(sh.lit, lit ? 1 : 0);
        glUniform1i(sh.two_sided, two_sided ? 1 : 0);
        glUniform1i(sh.alpha_mode, transparent ? 2 : 0);
        if (two_sided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        mesh.draw();
        ++drawn;
    }
};

// Shapes into the shadow map: only their depth.
struct SceneRenderer::DepthSink : Sink {
    const LitShader& sh;
    explicit DepthSink(const LitShader& s) : sh(s) {}
    void solid(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4&, bool lit,
               bool) override {
        if (!lit) return; // markers and the like throw no shadow
        glUniformMatrix4fv(sh.d_model, 1, GL_FALSE, glm::value_ptr(model));
        mesh.draw();
    }
};

void SceneRenderer::set_shadow_size(int size) {
    if (size == shadow_.size()) return;
    shadow_.resize(size);
    shadowed_ = false;
}

bool SceneRenderer::init(std::string& err) {
    // GL ES builds of the same shaders, where this context can tell whether they compile:
    // a browser or a phone later runs exactly these.
    if (context_takes_es30()) {
        LitShader es;
        Sky es_sky;
        bool built = es.build(GlslTarget::Es30, err) && es_sky.init(GlslTarget::Es30, err);
        es.release();
        if (!built) return false;
    }
    if (!lit_.build(GlslTarget::Desktop33, err) || !sky_.init(GlslTarget::Desktop33, err))
        return false;
    if (!shadow_.init(kShadowSize)) {
        err = "the shadow map cannot be drawn into";
        return false;
    }
    glGenBuffers(1, &joints_ubo_);
    glBindBuffer(GL_UNIFORM_BUFFER, joints_ubo_);
    joints_capacity_ = kBlockBytes;
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(joints_capacity_), nullptr,
                 GL_STREAM_DRAW);
    box_.upload(unit_box());
    sphere_.upload(unit_sphere(24, 16));
    tube_.upload(unit_tube(24));
    plane_.upload(unit_plane());
    return true;
}

void SceneRenderer::release() {
    lit_.release();
    sky_.release();
    shadow_.release();
    shadowed_ = false;
    if (joints_ubo_) glDeleteBuffers(1, &joints_ubo_);
    joints_ubo_ = 0;
    for (GpuMesh* m : {&box_, &sphere_, &tube_, &plane_}) *m = GpuMesh{};
    meshes_.clear();
    gpu_models_.clear();
}

// Hands over the errors and empties both lists, so each message is given out once.
std::vector<std::string> SceneRenderer::take_errors() {
    std::vector<std::string> e = std::exchange(errors_, {});
    for (std::string& m : models_.take_errors()) e.push_back(std::move(m));
    return e;
}

// Returns the uploaded mesh of a shape, or null if its geometry is invalid. Entries are kept by
// the object's serial and uploaded again only when the hash changes. The pointer holds until the
// entry is erased, here or at the end of draw().
const GpuMesh* SceneRenderer::mesh_of(const Shape& s) {
    uint64_t key = s.object().serial();
    CachedMesh& c = meshes_[key];
    size_t h = hash_mesh(s);
    // A new entry has no vertices yet, so the count forces its first upload whatever its hash
    // happens to be.
    if (!c.mesh.count() || c.hash != h) {
        std::string err;
        if (!s.mesh_valid(err)) {
            // An invalid shape comes here again in every pass, so its serial is remembered and it
            // is reported only once.
            if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
                reported_.push_back(key);
                errors_.push_back("shape of '" + s.object().path() + "': " + err);
            }
            // Without the entry the next call checks the shape afresh, so a mesh that has been
            // repaired shows up by itself.
            meshes_.erase(key);
            return nullptr;
        }
        c.mesh.upload(faceted(s.vertices, s.triangles));
        c.hash = h;
    }
    c.used = true;
    return &c.mesh;
}

// Models are kept by address and uploaded at first use; a later change to the same Model does not
// reach the GPU copy.
const GpuModel& SceneRenderer::gpu_of(const model::Model& m) {
    auto& g = gpu_models_[&m];
    if (!g) g = std::make_unique<GpuModel>(m);
    return *g;
}

// Breaks a shape into ready-made solids and passes each to the sink, so that the colour and shadow
// passes share the same geometry. The centre is applied inside the object's own space, so it turns
// and scales with the object.
void SceneRenderer::each_solid(const Shape& s, Sink& sink) {
    glm::mat4 world = s.transform().local_to_world() * glm::translate(glm::mat4(1.0f), s.center);
    switch (s.kind) {
    case ShapeKind::Box:
        sink.solid(box_, glm::scale(world, s.size), s.color, s.lit, false);
        break;
    case ShapeKind::Sphere:
        sink.solid(sphere_, glm::scale(world, glm::vec3(s.radius)), s.color, s.lit, false);
        break;
    case ShapeKind::Capsule: {
        float r = s.radius;
        // The height includes both caps: with radius 0.5 and height 2 the tube is 1 long and the
        // caps sit at -0.5 and 0.5. If the height is no more than twice the radius, the tube is
        // left out and both spheres fall on the centre.
        float straight = std::max(0.0f, s.height - 2 * r);
        if (straight > 0)
            sink.solid(tube_, glm::scale(world, {r, straight, r}), s.color, s.lit, false);
        for (float side : {-1.0f, 1.0f}) {
            glm::mat4 cap = glm::translate(world, {0, side * straight * 0.5f, 0});
            sink.solid(sphere_, glm::scale(cap, glm::vec3(r)), s.color, s.lit, false);
        }
        break;
    }
    case ShapeKind::Plane:
        // A plane has no thickness, so size.y is ignored and both sides are drawn.
        sink.solid(plane_, glm::scale(world, {s.size.x, 1, s.size.z}), s.color, s.lit, true);
        break;
    case ShapeKind::Mesh:
        if (const GpuMesh* m = mesh_of(s)) sink.solid(*m, world, s.color, s.lit, true);
        break;
    }
}

// Starts from a fixed light without shadows or air, then lets the first enabled DirectionalLight
// and the first enabled Atmosphere replace parts of it. The atmosphere comes second because the
// light sets sky and ground ambient alike, and the atmosphere's ground value must win.
void SceneRenderer::find_light(const World& world) {
    light_ = Light{glm::normalize(glm::vec3(0.35f, -0.8f, 0.5f)),
                   {1.0f, 0.96f, 0.9f},
                   {0.35f, 0.38f, 0.45f},
                   {0.35f, 0.38f, 0.45f},
                   false,
                   30,
                   nullptr};
    lights_.clear();
    world.find_components(lights_);
    for (const DirectionalLight* l : lights_)
        if (l->enabled()) {
            light_.dir = l->transform().forward();
            light_.color = l->color * l->intensity;
            light_.sky = light_.ground = l->ambient;
            light_.shadows = l->shadows && l->shadow_range > 0;
            light_.range = l->shadow_range;
            break;
        }
    airs_.clear();
    world.find_components(airs_);
    for (const Atmosphere* a : airs_)
        if (a->enabled()) {
            light_.air = a;
            light_.ground = a->ground_ambient;
            break;
        }
}

// Must run before draw(), which reads the light, list, shapes and shadow map left here. It may
// change the viewport and the bound framebuffer on the way, so the caller sets its own viewport
// afterwards.
void SceneRenderer::prepare(World& world, glm::vec3 eye) {
    find_light(world);
    models_.build(world, world.time().delta, eye, list_);
    size_t bytes = std::max(list_.joints.size() * sizeof(glm::mat4), kBlockBytes);
    glBindBuffer(GL_UNIFORM_BUFFER, joints_ubo_);
    // The room only grows, at least doubling: with room for 100 joints, a need for 120 makes it
    // 200 and a need for 300 makes it 300.
    if (bytes > joints_capacity_) joints_capacity_ = std::max(bytes, joints_capacity_ * 2);
    // a fresh store each frame, so that the driver need not wait for last frame's draws
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(joints_capacity_), nullptr,
                 GL_STREAM_DRAW);
    if (!list_.joints.empty())
        glBufferSubData(GL_UNIFORM_BUFFER, 0,
                        static_cast<GLsizeiptr>(list_.joints.size() * sizeof(glm::mat4)),
                        list_.joints.data());
    shapes_.clear();
    world.find_components(shapes_);
    std::erase_if(shapes_, [](const Shape* s) { return !s->enabled(); });
    // The sun's picture is drawn again every other frame: half the cost, and a shadow a
    // frame behind its caster at 60 frames a second is not seen.
    if (!light_.shadows) {
        // Forgetting the old map makes the first frame with shadows on again draw a new one at
        // once.
        shadowed_ = false;
    } else if (!shadowed_ || ++shadow_age_ >= 2) {
        // The map is aimed only when it is also redrawn, so view_proj() still matches the picture
        // in the frame that reuses it.
        shadow_.aim(eye, light_.dir, light_.range);
        shadow_pass();
        shadowed_ = true;
        shadow_age_ = 0;
    }
}

// Makes one item's joints visible to the shader. A negative offset means no skin, and the start of
// the buffer is bound instead, because the shader's uniform block needs a backing range even when
// its joints are not used.
void SceneRenderer::bind_joints(const model::DrawItem& item) {
    size_t offset = item.joint_offset >= 0 ? static_cast<size_t>(item.joint_offset) : 0;
    glBindBufferRange(GL_UNIFORM_BUFFER, kJointsBinding, joints_ubo_,
                      static_cast<GLintptr>(offset * sizeof(glm::mat4)),
                      static_cast<GLsizeiptr>(kBlockBytes));
}

void SceneRenderer::shadow_pass() {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    // the map is not also read while it is drawn into
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    shadow_.begin();
    glUseProgram(lit_.depth_program);
    glUniformMatrix4fv(lit_.d_view_proj, 1, GL_FALSE, glm::value_ptr(shadow_.view_proj()));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // both faces, and pushed back a little, so that lit faces do not shadow themselves
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUniform1i(lit_.d_skinned, 0);
    bind_joints({});
    DepthSink sink(lit_);
    for (const Shape* s : shapes_)
        if (s->color.w >= 0.999f && s->kind != ShapeKind::Plane) each_solid(*s, sink);
    model::ViewPlanes sun(shadow_.view_proj());
    for (const model::DrawItem& it : list_.items) {
        // what the eye holds is drawn where it is seen, not where it is
        if (!it.casts_shadow || it.blend || it.first_person_fov > 0 || !sun.may_see(it.bounds))
            continue;
        const GpuModel& g = gpu_of(*it.model);
        g.bind();
        glUniformMatrix4fv(lit_.d_model, 1, GL_FALSE, glm::value_ptr(it.world));
        glUniform1i(lit_.d_skinned, it.joint_offset >= 0 ? 1 : 0);
        bind_joints(it);
        g.draw(it.model->meshes[it.mesh].primitives[it.primitive]);
    }
    for (const glm::mat4& p : list_.placeholders) {
        glUniform1i(lit_.d_skinned, 0);
        bind_joints({});
        glUniformMatrix4fv(
            lit_.d_model, 1, GL_FALSE,
            glm::value_ptr(glm::scale(glm::translate(p, {0, 0.9f, 0}), {0.5f, 1.8f, 0.5f})));
        box_.draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadow_.end();
    glViewport(vp[0], vp[1], vp[2], vp[3]);
}

const LitProgram& SceneRenderer::use(unsigned features) {
    LitProgram& p = lit_.variants[features];
    glUseProgram(p.program);
    if (p.frame == frame_stamp_) return p;
    p.frame = frame_stamp_;
    const FrameUniforms& f = frame_;
    glUniformMatrix4fv(p.view_proj, 1, GL_FALSE, glm::value_ptr(f.view_proj));
    glUniformMatrix4fv(p.light_vp, 1, GL_FALSE, glm::value_ptr(f.light_vp));
    glUniform3fv(p.sun_dir, 1, glm::value_ptr(f.sun_dir));
    // light is an amount, not a colour seen: surfaces are made linear, light comes as given
    glUniform3fv(p.sun_color, 1, glm::value_ptr(f.sun_color));
    glUniform3fv(p.sky_ambient, 1, glm::value_ptr(f.sky));
    glUniform3fv(p.ground_ambient, 1, glm::value_ptr(f.ground));
    glUniform1i(p.shadows, f.shadows ? 1 : 0);
    glUniform3fv(p.eye, 1, glm::value_ptr(f.eye));
    glUniform3fv(p.fog_color, 1, glm::value_ptr(f.fog_color));
    glUniform3fv(p.haze_glow, 1, glm::value_ptr(f.glow));
    glUniform3fv(p.fog, 1, glm::value_ptr(f.fog));
    return p;
}

namespace {

const model::Primitive& primitive_of(const model::DrawItem& it) {
    return it.model->meshes[it.mesh].primitives[it.primitive];
}

const model::Material& material_of(const model::DrawItem& it) {
    static const model::Material none;
    int k = primitive_of(it).material;
    return k >= 0 ? it.model->materials[static_cast<size_t>(k)] : none;
}

// The build of the lit shader an item asks for: its material's pictures, and whether it may
// leave pixels out (a cut-out material, a model fading near the camera).
unsigned features_of(const model::DrawItem& it) {
    const model::Material& mat = material_of(it);
    return (mat.base_texture >= 0 ? kBaseTexture : 0u) |
           (primitive_of(it).has_tangents && mat.normal_texture >= 0 ? kNormalTexture : 0u) |
           (mat.emissive_texture >= 0 ? kEmissiveTexture : 0u) |
           (mat.patch_texture >= 0 ? kPatchTexture : 0u) |
           (mat.alpha == model::AlphaMode::Mask || it.fade < 1 ? kDiscards : 0u);
}

} // namespace

void SceneRenderer::draw_item(const model::DrawItem& it, unsigned features) {
    const model::Primitive& p = primitive_of(it);
    const model::Material& mat = material_of(it);
    const LitProgram& sh = use(features);
    const GpuModel& g = gpu_of(*it.model);
    g.bind();
    glUniformMatrix4fv(sh.model, 1, GL_FALSE, glm::value_ptr(it.world));
    glUniformMatrix3fv(sh.normal, 1, GL_FALSE, glm::value_ptr(normal_matrix(it.world)));
    glUniform1i(sh.skinned, it.joint_offset >= 0 ? 1 : 0);
    bind_joints(it);
    // a tint is a colour as the eye sees it, like a shape's
    glUniform4fv(sh.color, 1, glm::value_ptr(mat.base_color * linear(it.tint)));
    glUniform3fv(sh.emissive, 1, glm::value_ptr(mat.emissive));
    glUniform1i(sh.lit, 1);
    glUniform1i(sh.two_sided, mat.double_sided ? 1 : 0);
    glUniform1i(sh.alpha_mode, static_cast<int>(mat.alpha));
    glUniform1f(sh.cutoff, mat.alpha_cutoff);
    glUniform1f(sh.fade, it.fade);
    glUniform1f(sh.metallic, mat.metallic);
    glUniform1f(sh.roughness, mat.roughness);
    glUniform1f(sh.patch_span, mat.patch_span);
    const std::pair<int, int> textures[] = {{mat.base_texture, kBaseUnit},
                                            {mat.normal_texture, kNormalUnit},
                                            {mat.emissive_texture, kEmissiveUnit},
                                            {mat.patch_texture, kPatchUnit}};
    for (auto [image, unit] : textures) {
        if (image < 0) continue;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, g.texture(image));
    }
    if (mat.double_sided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    g.draw(p);
    ++drawn_;
}

void SceneRenderer::draw_models(bool blended, bool first_person, const model::ViewPlanes& seen) {
    // what this pass draws and the build of the shader each asks for
    drawing_.clear();
    for (const model::DrawItem& it : list_.items) {
        if (it.blend != blended || (it.first_person_fov > 0) != first_person ||
            !seen.may_see(it.bounds))
            continue;
        unsigned f = features_of(it);
        drawing_.emplace_back(&it, f);
    }
    if (!blended) {
        // a build of the shader at a time, so that it changes a few times a view rather than
        // at every item, and nearest first within each: what they hide is then not shaded
        // (the ground, which lies behind everything, has a build of its own, drawn late)
        std::sort(drawing_.begin(), drawing_.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second < b.second : a.first->depth < b.first->depth;
        });
    }
    for (auto [it, f] : drawing_) draw_item(*it, f); // the see-through back to front
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::draw_first_person(const View& view) {
    auto held = std::find_if(list_.items.begin(), list_.items.end(),
                             [](const model::DrawItem& i) { return i.first_person_fov > 0; });
    // only a perspective camera has a field of view to stand in for
    if (held == list_.items.end() || view.projection[2][3] != -1.0f) return;
    glm::mat4 world = frame_.view_proj;
    frame_.view_proj =
        model::first_person_projection(view.projection, held->first_person_fov) * view.view;
    ++frame_stamp_;
    depth_range(0.0f, model::kFirstPersonDepth);
    model::ViewPlanes seen(frame_.view_proj);
    draw_models(false, true, seen);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    draw_models(true, true, seen);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    depth_range(0.0f, 1.0f);
    frame_.view_proj = world;
    ++frame_stamp_;
}

void SceneRenderer::draw(const World& world, const View& view) {
    drawn_ = 0;
    glm::mat4 view_proj = view.projection * view.view;
    glm::vec3 eye = glm::vec3(glm::inverse(view.view)[3]);
    const Atmosphere* air = view.atmosphere ? light_.air : nullptr;

    glm::vec3 fog_color = air ? linear(air->fog_color) : glm::vec3(0.0f);
    glm::vec3 glow = air ? light_.color * air->sun_glow : glm::vec3(0.0f);
    // each build of the lit shader takes these on its first use in this view
    frame_ = FrameUniforms{
        view_proj,  shadow_.view_proj(),
        light_.dir, light_.color,
        light_.sky, light_.ground,
        eye,        fog_color,
        glow,       air ? glm::vec3(air->fog_start, air->fog_end, 1) : glm::vec3(0.0f),
        shadowed_};
    ++frame_stamp_;
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The view mirrors our left-handed axes, which turns faces round on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    for (auto& [k, c] : meshes_) c.used = false;
    // what the eye holds first: the world behind it is then hidden before it is shaded
    if (view.first_person) draw_first_person(view);
    // shapes: one plain material, rigid
    auto plain = [&]() -> const LitProgram& {
        const LitProgram& sh = use(0);
        glUniform1i(sh.skinned, 0);
        bind_joints({});
        glUniform3f(sh.emissive, 0, 0, 0);
        glUniform1f(sh.metallic, 0);
        glUniform1f(sh.roughness, 1);
        return sh;
    };
    ColorSink opaque(plain(), false, drawn_);
    for (const Shape* s : shapes_)
        if (s->color.w >= 0.999f) each_solid(*s, opaque);
    glm::vec4 missing{1.0f, 0.0f, 1.0f, 1.0f}; // loud, so that a broken file is seen
    for (const glm::mat4& p : list_.placeholders)
        opaque.solid(box_, glm::scale(glm::translate(p, {0, 0.9f, 0}), {0.5f, 1.8f, 0.5f}), missing,
                     true, false);
    // what lies wholly outside the view is left out: on a phone, or a software renderer,
    // each draw and each vertex costs
    model::ViewPlanes seen(view_proj);
    draw_models(false, false, seen);
    if (air) {
        SkyLook look;
        look.horizon = air->sky_horizon;
        look.top = air->sky_top;
        // the lit shader's haze as it comes out, toward the sun as well as away from it
        look.haze = encoded(fog_color);
        look.haze_glow = encoded(fog_color + glow) - look.haze;
        look.to_sun = -light_.dir;
        // a disc far brighter than anything lit by it: white with the light's tint
        look.sun = light_.color * 4.0f;
        look.sun_size = air->sun_size;
        look.cloud_cover = air->cloud_cover;
        look.cloud = air->cloud_color;
        look.time = world.time().time();
        sky_.draw(view_proj, look);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    ColorSink clear(plain(), true, drawn_);
    for (const Shape* s : shapes_)
        if (s->color.w < 0.999f) each_solid(*s, clear);
    draw_models(true, false, seen);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    std::erase_if(meshes_, [](const auto& e) { return !e.second.used; });
}

} // namespace outpost::render
