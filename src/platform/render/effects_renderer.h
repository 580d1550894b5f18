#pragma once
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl.h"
#include "platform/visual/effect_quads.h"

namespace outpost {
class World;
namespace model {
class ModelScene;
struct Model;
} // namespace model
} // namespace outpost

namespace outpost::render {

// Draws the traces of a fight (EffectQuads) into a view after its solids: tested against
// their depth, writing none, smoke blended and flashes added; then the red glow at the
// screen's edges of a hurt.
class EffectsRenderer {
public:
    ~EffectsRenderer() { release(); }
    // Builds the shaders for the desktop, and for GL ES too where this context can check them.
    bool init(std::string& err);
    void release();
    // `models` finds where the gun in hand has its muzzle.
    void draw(World& world, const glm::mat4& view, const glm::mat4& projection,
              model::ModelScene& models);
    size_t quads_drawn() const { return drawn_; }
    void set_detail(EffectDetail d) { quads_.set_detail(d); }
    EffectDetail detail() const { return quads_.detail(); }

private:
    void upload_and_draw(std::span<const EffectVertex> v);
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLint u_view_proj_ = -1;
    EffectQuads quads_;
    // the muzzle of each gun model seen, in its own space
    std::vector<std::pair<const model::Model*, glm::vec3>> muzzles_;
    size_t drawn_ = 0;
};

} // namespace outpost::render
