#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/glsl.h"

namespace outpost::render {

// The sky behind a view: a gradient from the horizon colour to the top colour by how far
// up each pixel looks, the horizon colour below it. Drawn once the solids are, where the
// depth buffer is still clear.
class Sky {
public:
    ~Sky() { release(); }
    bool init(GlslTarget target, std::string& err);
    void release();
    void draw(const glm::mat4& view_proj, glm::vec3 horizon, glm::vec3 top) const;

private:
    GLuint program_ = 0, vao_ = 0;
    GLint u_inverse_ = -1, u_horizon_ = -1, u_top_ = -1;
};

} // namespace outpost::render
