#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/world.h"
#include "platform/render/gl_program.h"
#include "platform/visual/directional_light.h"
#include "platform/visual/shape.h"

namespace outpost::render {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_mvp;
uniform mat3 u_normal;
out vec3 v_normal;
void main() {
    v_normal = u_normal * a_normal;
    gl_Position = u_mvp * vec4(a_pos, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec3 v_normal;
uniform vec4 u_color;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform int u_lit;
uniform int u_two_sided;
out vec4 frag;
void main() {
    if (u_lit == 0) { frag = u_color; return; }
    vec3 n = normalize(v_normal);
    if (u_two_sided == 1 && !gl_FrontFacing) n = -n;
    float d = max(dot(n, -u_light_dir), 0.0);
    // a little light from the sky, so faces turned from the sun keep their shape
    float sky = 0.15 * (0.5 + 0.5 * n.y);
    vec3 c = u_color.rgb * (u_ambient + sky + u_light_color * d);
    frag = vec4(c, u_color.w);
}
)";

size_t hash_mesh(const Shape& s) {
    size_t h = s.vertices.size() * 31 + s.triangles.size();
    auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (const glm::vec3& v : s.vertices)
        for (int i = 0; i < 3; ++i) mix(std::hash<float>{}(v[i]));
    for (int t : s.triangles) mix(static_cast<size_t>(t));
    return h;
}

} // namespace

bool SceneRenderer::init(std::string& err) {
    program_ = build_program(kVertex, kFragment, err);
    if (!program_) return false;
    u_mvp_ = glGetUniformLocation(program_, "u_mvp");
    u_normal_ = glGetUniformLocation(program_, "u_normal");
    u_color_ = glGetUniformLocation(program_, "u_color");
    u_light_dir_ = glGetUniformLocation(program_, "u_light_dir");
    u_light_color_ = glGetUniformLocation(program_, "u_light_color");
    u_ambient_ = glGetUniformLocation(program_, "u_ambient");
    u_lit_ = glGetUniformLocation(program_, "u_lit");
    u_two_sided_ = glGetUniformLocation(program_, "u_two_sided");
    box_.upload(unit_box());
    sphere_.upload(unit_sphere(24, 16));
    tube_.upload(unit_tube(24));
    plane_.upload(unit_plane());
    return true;
}

void SceneRenderer::submit(const GpuMesh& mesh, const glm::mat4& model, const glm::mat4& view_proj,
                           const glm::vec4& color, bool lit, bool two_sided) {
    glm::mat4 mvp = view_proj * model;
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(u_mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix3fv(u_normal_, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(u_color_, 1, glm::value_ptr(color));
    glUniform1i(u_lit_, lit ? 1 : 0);
    glUniform1i(u_two_sided_, two_sided ? 1 : 0);
    if (two_sided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    mesh.draw();
    ++drawn_;
}

const GpuMesh* SceneRenderer::mesh_of(const Shape& s) {
    uint64_t key = s.object().serial();
    CachedMesh& c = meshes_[key];
    size_t h = hash_mesh(s);
    if (!c.mesh.count() || c.hash != h) {
        std::string err;
        if (!s.mesh_valid(err)) {
            if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
                reported_.push_back(key);
                errors_.push_back("shape of '" + s.object().path() + "': " + err);
            }
            meshes_.erase(key);
            return nullptr;
        }
        c.mesh.upload(faceted(s.vertices, s.triangles));
        c.hash = h;
    }
    c.used = true;
    return &c.mesh;
}

void SceneRenderer::draw_one(const Shape& s, const glm::mat4& view_proj, bool transparent_pass) {
    if ((s.color.w < 0.999f) != transparent_pass) return;
    glm::mat4 world = s.transform().local_to_world() * glm::translate(glm::mat4(1.0f), s.center);
    switch (s.kind) {
    case ShapeKind::Box:
        submit(box_, glm::scale(world, s.size), view_proj, s.color, s.lit, false);
        break;
    case ShapeKind::Sphere:
        submit(sphere_, glm::scale(world, glm::vec3(s.radius)), view_proj, s.color, s.lit, false);
        break;
    case ShapeKind::Capsule: {
        float r = s.radius;
        float straight = std::max(0.0f, s.height - 2 * r);
        if (straight > 0)
            submit(tube_, glm::scale(world, {r, straight, r}), view_proj, s.color, s.lit, false);
        for (float side : {-1.0f, 1.0f}) {
            glm::mat4 cap = glm::translate(world, {0, side * straight * 0.5f, 0});
            submit(sphere_, glm::scale(cap, glm::vec3(r)), view_proj, s.color, s.lit, false);
        }
        break;
    }
    case ShapeKind::Plane:
        submit(plane_, glm::scale(world, {s.size.x, 1, s.size.z}), view_proj, s.color, s.lit, true);
        break;
    case ShapeKind::Mesh:
        if (const GpuMesh* m = mesh_of(s)) submit(*m, world, view_proj, s.color, s.lit, true);
        break;
    }
}

void SceneRenderer::draw(const World& world, const View& view) {
    drawn_ = 0;
    glm::vec3 light_dir = glm::normalize(glm::vec3(0.35f, -0.8f, 0.5f));
    glm::vec3 light_color{1.0f, 0.96f, 0.9f};
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
    lights_.clear();
    world.find_components(lights_);
    for (const DirectionalLight* l : lights_)
        if (l->enabled()) {
            light_dir = l->transform().forward();
            light_color = l->color * l->intensity;
            ambient = l->ambient;
            break;
        }
    glUseProgram(program_);
    glUniform3fv(u_light_dir_, 1, glm::value_ptr(light_dir));
    glUniform3fv(u_light_color_, 1, glm::value_ptr(light_color));
    glUniform3fv(u_ambient_, 1, glm::value_ptr(ambient));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The view mirrors our left-handed axes, which turns faces round on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    for (auto& [k, c] : meshes_) c.used = false;
    glm::mat4 view_proj = view.projection * view.view;
    shapes_.clear();
    world.find_components(shapes_);
    std::erase_if(shapes_, [](const Shape* s) { return !s->enabled(); });
    for (const Shape* s : shapes_) draw_one(*s, view_proj, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Shape* s : shapes_) draw_one(*s, view_proj, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    std::erase_if(meshes_, [](const auto& e) { return !e.second.used; });
}

} // namespace outpost::render
