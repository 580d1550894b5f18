#include "platform/render/sky.h"

#include <glm/gtc/type_ptr.hpp>

namespace outpost::render {

namespace {

const char* kVertex = R"(
uniform mat4 u_inverse;
out vec4 v_near;
out vec4 v_far;
void main() {
    // one triangle that covers the screen, at the far plane: drawn after the solids, only
    // the pixels they left get sky
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    v_near = u_inverse * vec4(p, -1.0, 1.0);
    v_far = u_inverse * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(
in vec4 v_near;
in vec4 v_far;
uniform vec3 u_horizon;
uniform vec3 u_top;
out vec4 frag;
void main() {
    vec3 dir = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
    float up = sqrt(clamp(dir.y, 0.0, 1.0));
    frag = vec4(mix(u_horizon, u_top, up), 1.0);
}
)";

} // namespace

void Sky::release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    vao_ = program_ = 0;
}

bool Sky::init(GlslTarget target, std::string& err) {
    program_ = build_glsl_program(target, kVertex, kFragment, err);
    if (!program_) return false;
    u_inverse_ = glGetUniformLocation(program_, "u_inverse");
    u_horizon_ = glGetUniformLocation(program_, "u_horizon");
    u_top_ = glGetUniformLocation(program_, "u_top");
    glGenVertexArrays(1, &vao_);
    return true;
}

void Sky::draw(const glm::mat4& view_proj, glm::vec3 horizon, glm::vec3 top) const {
    glm::mat4 inv = glm::inverse(view_proj);
    glUseProgram(program_);
    glUniformMatrix4fv(u_inverse_, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(u_horizon_, 1, glm::value_ptr(horizon));
    glUniform3fv(u_top_, 1, glm::value_ptr(top));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

} // namespace outpost::render
