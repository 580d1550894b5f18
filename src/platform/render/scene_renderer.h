#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gpu_mesh.h"

namespace outpost {
class DirectionalLight;
class World;
class Shape;
} // namespace outpost

namespace outpost::render {

// What a 3D view is drawn as: a camera's matrices (the main view, or a top-down minimap).
struct View {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
};

// Draws every enabled Shape on an active object, lit by the first DirectionalLight (or a
// light from above and behind when the scene has none), into the current viewport.
class SceneRenderer {
public:
    bool init(std::string& err);
    void draw(const World& world, const View& view);
    size_t shapes_drawn() const { return drawn_; }
    // Meshes of Mesh shapes that cannot be drawn, once each.
    std::vector<std::string> take_errors() { return std::exchange(errors_, {}); }

private:
    struct CachedMesh {
        size_t hash = 0;
        GpuMesh mesh;
        bool used = false;
    };
    void draw_one(const Shape& s, const glm::mat4& view_proj, bool transparent_pass);
    void submit(const GpuMesh& mesh, const glm::mat4& model, const glm::mat4& view_proj,
                const glm::vec4& color, bool lit, bool two_sided);
    const GpuMesh* mesh_of(const Shape& s);

    GLuint program_ = 0;
    GLint u_mvp_ = -1, u_normal_ = -1, u_color_ = -1, u_light_dir_ = -1, u_light_color_ = -1,
          u_ambient_ = -1, u_lit_ = -1, u_two_sided_ = -1;
    GpuMesh box_, sphere_, tube_, plane_;
    std::map<uint64_t, CachedMesh> meshes_; // by object serial
    std::vector<std::string> errors_;
    std::vector<uint64_t> reported_;
    size_t drawn_ = 0;
    // What a draw finds, kept so that its room is not asked for again each frame.
    std::vector<DirectionalLight*> lights_;
    std::vector<Shape*> shapes_;
};

} // namespace outpost::render
