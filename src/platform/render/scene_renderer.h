#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/model/draw_list.h"
#include "platform/model/model_scene.h"
#include "platform/model/view_cull.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/gpu_model.h"
#include "platform/render/lit_shader.h"
#include "platform/render/shadow_map.h"
#include "platform/render/sky.h"

namespace outpost {
class Atmosphere;
class DirectionalLight;
class World;
class Shape;
} // namespace outpost

namespace outpost::render {

// What a 3D view is drawn as: a camera's matrices (the main view, or a top-down minimap).
// Without `atmosphere` the view has no sky and no fog (a map seen from high up); without
// `first_person`, nothing of what the eye holds (a gun in hand).
struct View {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    bool atmosphere = true;
    bool first_person = true;
};

// Draws every enabled Shape and Model on an active object, lit by the first
// DirectionalLight (or a light from above and behind when the scene has none) with its
// shadows, under the first Atmosphere's sky and fog, into the current viewport; models held
// in first person last of the solids, in front of them (model/first_person_view.h), with
// the field of view of the first of them.
class SceneRenderer {
public:
    bool init(std::string& err);
    // Lets go of every GL object (programs, meshes, the models' buffers and textures, the
    // shadow map); init() makes them again from the loaded models and shapes.
    void release();
    // Once a frame before any view: poses the models for the frame's game time and draws
    // the sun's shadows round `eye`.
    void prepare(World& world, glm::vec3 eye);
    void draw(const World& world, const View& view);
    size_t shapes_drawn() const { return drawn_; }
    // Meshes of Mesh shapes and model files that cannot be drawn, once each.
    std::vector<std::string> take_errors();
    model::ModelScene& models() { return models_; }
    // The shadow map's side in texels (the graphics setting's); drawn afresh at a change.
    void set_shadow_size(int size);
    int shadow_size() const { return shadow_.size(); }

private:
    struct CachedMesh {
        size_t hash = 0;
        GpuMesh mesh;
        bool used = false;
    };
    struct Light {
        glm::vec3 dir{0.0f}, color{0.0f}, sky{0.0f}, ground{0.0f};
        bool shadows = false;
        float range = 30;
        const Atmosphere* air = nullptr;
    };
    // Where one solid goes: the shape's meshes and their placements.
    struct Sink {
        virtual void solid(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                           bool lit, bool two_sided) = 0;
    };
    struct ColorSink;
    struct DepthSink;
    void find_light(const World& world);
    void each_solid(const Shape& s, Sink& sink);
    void shadow_pass();
    // What every build of the lit shader takes from the view being drawn.
    struct FrameUniforms {
        glm::mat4 view_proj{1.0f}, light_vp{1.0f};
        glm::vec3 sun_dir{0.0f}, sun_color{0.0f}, sky{0.0f}, ground{0.0f}, eye{0.0f};
        glm::vec3 fog_color{0.0f}, glow{0.0f}, fog{0.0f};
        bool shadows = false;
    };
    // The build of the lit shader for a material's features, in use with this view's uniforms.
    const LitProgram& use(unsigned features);
    void draw_models(bool blended, bool first_person, const model::ViewPlanes& seen);
    void draw_item(const model::DrawItem& it, unsigned features);
    void draw_first_person(const View& view);
    void bind_joints(const model::DrawItem& item);
    const GpuMesh* mesh_of(const Shape& s);
    const GpuModel& gpu_of(const model::Model& m);

    LitShader lit_;
    FrameUniforms frame_;
    unsigned long frame_stamp_ = 0; // views drawn: what each build's uniforms are of
    Sky sky_;
    ShadowMap shadow_;
    GLuint joints_ubo_ = 0;
    size_t joints_capacity_ = 0;
    GpuMesh box_, sphere_, tube_, plane_;
    std::map<uint64_t, CachedMesh> meshes_; // by object serial
    std::unordered_map<const model::Model*, std::unique_ptr<GpuModel>> gpu_models_;
    model::ModelScene models_;
    model::DrawList list_;
    Light light_;
    bool shadowed_ = false; // the shadow map holds a picture of the sun's
    int shadow_age_ = 0;    // frames since it was drawn
    std::vector<std::string> errors_;
    std::vector<uint64_t> reported_;
    size_t drawn_ = 0;
    // What a draw finds, kept so that its room is not asked for again each frame.
    std::vector<DirectionalLight*> lights_;
    std::vector<Atmosphere*> airs_;
    std::vector<Shape*> shapes_;
    std::vector<std::pair<const model::DrawItem*, unsigned>> drawing_; // a pass's items
};

} // namespace outpost::render
