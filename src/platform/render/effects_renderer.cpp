/*
 * Draws the fight's passing effects, such as flashes, marks and the red hurt glow, as textureless
 * quads shaped in the fragment shader. After init(), draw() has EffectQuads build the vertices
 * from the world's CombatTraces, with ModelMuzzles telling where each gun's barrel ends. It then
 * sends them in batches through one shared vertex buffer: world effects first, those of a held gun
 * next, the screen glow last. Each batch depends on the blend and depth state set just before it.
 */
#include "platform/render/effects_renderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/world.h"
#include "platform/model/first_person_view.h"
#include "platform/model/model_scene.h"
#include "platform/render/glsl.h"
#include "platform/visual/model.h"

namespace outpost::render {

namespace {

// One program draws every shape, so the shape's number travels as a float with the vertices. The
// fragment shader compares it with halves (shape 1 is anything from 0.5 to 1.5), so a slight error
// in interpolation cannot change the shape.
const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_shape;
uniform mat4 u_view_proj;
out vec2 v_uv;
out vec4 v_color;
out float v_shape;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_shape = a_shape;
    gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// Shapes as EffectShape numbers them; 4 is the hurt glow, across the whole screen.
const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_shape;
out vec4 frag;
void main() {
    float r = length(v_uv);
    float a;
    if (v_shape < 0.5) {
        float core = exp(-r * r * 7.0);
        float rays = exp(-abs(v_uv.x * v_uv.y) * 50.0) * max(0.0, 1.0 - r);
        a = max(core, rays);
    } else if (v_shape < 1.5) {
        a = smoothstep(1.0, 0.15, r);
        a *= a;
    } else if (v_shape < 2.5) {
        float across = 1.0 - abs(v_uv.x);
        a = across * across * (0.3 + 0.35 * (v_uv.y + 1.0));
    } else if (v_shape < 3.5) {
        // burnt ground: a ragged edge, streaks thrown out from the middle
        float turn = atan(v_uv.y, v_uv.x);
        float edge = 0.8 + 0.1 * sin(turn * 5.0 + 1.3) + 0.06 * sin(turn * 13.0);
        a = smoothstep(edge, 0.25, r) * (0.8 + 0.2 * sin(turn * 23.0));
    } else {
        vec2 e = abs(v_uv);
        a = smoothstep(0.55, 1.0, max(e.x, e.y));
    }
    frag = vec4(v_color.rgb, v_color.a * a);
}
)";

// Room for kMaxQuads quads of two triangles, six vertices each. One upload must not exceed this,
// since glBufferSubData() refuses data that runs past the store.
constexpr GLsizeiptr kBufferBytes =
    static_cast<GLsizeiptr>(EffectQuads::kMaxQuads * 6 * sizeof(EffectVertex));

// Where a gun model held in a scene has its muzzle: the front of its barrel, which points
// along +z from the grip. A gun held in first person is drawn with a field of view of its
// own; its muzzle is where the camera sees that picture of it.
class ModelMuzzles : public MuzzleFinder {
public:
    using Cache = std::vector<std::pair<const model::Model*, glm::vec3>>;
    // Made anew for each draw(), as it holds that frame's matrices. The cache belongs to the
    // renderer and outlives it, so a model's vertices are searched once and not every frame.
    ModelMuzzles(World& w, model::ModelScene& m, Cache& cache, const glm::mat4& view,
                 const glm::mat4& projection)
        : world_(w), models_(m), cache_(cache), view_(view), projection_(projection) {}
    bool muzzle(const SceneObject& gun, Muzzle& out) override {
        const outpost::Model* c = gun.get_component<outpost::Model>();
        if (!c || !c->enabled() || !gun.active_in_hierarchy() || c->asset.empty()) return false;
        const model::Model* m = models_.find(world_, c->asset);
        // Checking for vertices here is what allows front() to be called below.
        if (!m || m->vertices.empty()) return false;
        auto it =
            std::find_if(cache_.begin(), cache_.end(), [&](const auto& e) { return e.first == m; });
        if (it == cache_.end()) {
            glm::vec3 front = m->vertices.front().position;
            for (const model::Vertex& v : m->vertices)
                if (v.position.z > front.z) front = v.position;
            // Takes height and reach from the foremost vertex but sets x to 0, the middle of the
            // gun: a tip at (0.02, 0.05, 0.6) gives (0, 0.05, 0.6). Otherwise the flash would sit
            // on one side of the barrel.
            cache_.emplace_back(m, glm::vec3(0, front.y, front.z));
            // Adding may move the vector's storage, so the iterator is taken again.
            it = cache_.end() - 1;
        }
        out.at = glm::vec3(gun.transform().local_to_world() * glm::vec4(it->second, 1.0f));
        // In glm's column order [2][3] is -1 for a perspective projection, which divides by depth,
        // and 0 for an orthographic one. The separate field of view makes sense only with the
        // former.
        out.first_person = c->first_person_fov > 0 && projection_[2][3] == -1.0f;
        if (out.first_person)
            out.at = model::seen_by_camera(view_, projection_, c->first_person_fov, out.at);
        return true;
    }

private:
    World& world_;
    model::ModelScene& models_;
    Cache& cache_;
    glm::mat4 view_, projection_;
};

} // namespace

// Needs the GL context to be current. Zeroing the names makes a second call harmless and makes
// draw() return early until init() has run again.
void EffectsRenderer::release() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    vbo_ = vao_ = program_ = 0;
}

bool EffectsRenderer::init(std::string& err) {
    if (context_takes_es30()) {
        // Built only to see that the same shaders also compile for ES 3.0, then dropped. A failure
        // there fails init() even though drawing uses the desktop program.
        GLuint es = build_glsl_program(GlslTarget::Es30, kVertex, kFragment, err);
        if (!es) return false;
        glDeleteProgram(es);
    }
    program_ = build_glsl_program(GlslTarget::Desktop33, kVertex, kFragment, err);
    if (!program_) return false;
    u_view_proj_ = glGetUniformLocation(program_, "u_view_proj");
    glGenVertexArrays(1, &vao_);
    // The vertex array must be bound before the attributes are set, as it records them together
    // with the buffer bound at that moment; draw() then gets the whole layout back with one bind.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, kBufferBytes, nullptr, GL_STREAM_DRAW);
    auto attr = [](GLuint i, GLint n, size_t offset) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attr(0, 3, offsetof(EffectVertex, position));
    attr(1, 2, offsetof(EffectVertex, uv));
    attr(2, 4, offsetof(EffectVertex, color));
    attr(3, 1, offsetof(EffectVertex, shape));
    glBindVertexArray(0);
    return true;
}

// Expects draw() to have bound the program, the vertex array and the buffer, and to have set the
// blending for this batch.
void EffectsRenderer::upload_and_draw(std::span<const EffectVertex> v) {
    if (v.empty()) return;
    // a fresh store, so that the driver need not wait for the draws of the last pass
    glBufferData(GL_ARRAY_BUFFER, kBufferBytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(v.size_bytes()), v.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    // Counts quads, not vertices: a batch of 12 vertices adds 2.
    drawn_ += v.size() / 6;
}

void EffectsRenderer::draw(World& world, const glm::mat4& view, const glm::mat4& projection,
                           model::ModelScene& models) {
    drawn_ = 0;
    const CombatTraces* traces = CombatTraces::of(world);
    if (!traces || !program_) return;
    // The inverse of the view matrix places the camera in the world: column 3 is its position,
    // columns 0 and 1 its right and up, which the builder needs to turn quads towards the eye.
    glm::mat4 inv = glm::inverse(view);
    EffectEye eye{glm::vec3(inv[3]), glm::normalize(glm::vec3(inv[0])),
                  glm::normalize(glm::vec3(inv[1]))};
    ModelMuzzles muzzles(world, models, muzzles_, view, projection);
    quads_.build(*traces, world.time().time(), eye, &muzzles);
    if (quads_.blended().empty() && quads_.added().empty() && quads_.held_added().empty() &&
        !(quads_.hurt() > 0))
        return;

    glUseProgram(program_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glm::mat4 view_proj = projection * view;
    glUniformMatrix4fv(u_view_proj_, 1, GL_FALSE, glm::value_ptr(view_proj));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Effects are tested against the scene's depth, so walls hide them, but write none of their
    // own; a see-through quad would otherwise cut holes in those drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    upload_and_draw(quads_.blended());
    // Adding light gives the same sum in any order, so these need no sorting among themselves.
    // They come after the blended batch so that smoke does not dim them.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    upload_and_draw(quads_.added());
    // a held gun's flash among what the eye holds, in front of the world
    depth_range(0.0f, model::kFirstPersonDepth);
    // The same two blend modes again, now within the near slice of the depth range, so that a wall
    // close to the player cannot cover the flash.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    upload_and_draw(quads_.held_blended());
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    upload_and_draw(quads_.held_added());
    // Put back at once, or whatever is drawn next would be squeezed into the near slice as well.
    depth_range(0.0f, 1.0f);
    if (quads_.hurt() > 0) {
        // Strength sets the opacity: hurt of 0.5 gives 0.35 at the screen's rim, and the shader
        // fades it to nothing towards the middle.
        glm::vec4 red{0.8f, 0.0f, 0.0f, 0.7f * quads_.hurt()};
        float s = 4; // the glow's own shape
        const glm::vec2 c[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        EffectVertex screen[6];
        for (int i = 0; i < 6; ++i) screen[i] = {glm::vec3(c[i], 0.0f), c[i], red, s};
        glm::mat4 identity(1.0f);
        // The corners are already in clip space, from -1 to 1, so the camera's matrix gives way to
        // the identity. They serve as uv too, which puts the value 1 at the screen's edges.
        glUniformMatrix4fv(u_view_proj_, 1, GL_FALSE, glm::value_ptr(identity));
        glDisable(GL_DEPTH_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        upload_and_draw(screen);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    // Depth writing has to come back on, because glClear() obeys this mask too and would leave the
    // old depth in place in the next frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

} // namespace outpost::render
