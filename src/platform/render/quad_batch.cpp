/*
 * Gathers coloured, textured and glyph quads as plain triangles in one vertex list and draws them
 * with a single shader program. After init, a picture starts with begin, adds shapes in
 * back-to-front order and ends with flush. The current texture and mode belong to the whole list,
 * so use draws what is gathered before it changes either. Vertices still waiting when begin is
 * called are dropped undrawn.
 */
#include "platform/render/quad_batch.h"

#include "platform/render/gl_program.h"

namespace outpost::render {

namespace {

// Turns top-left pixels into clip space, with y flipped. In a 1280x720 window the point (320, 180)
// becomes (-0.5, 0.5).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// The numbers compared with u_mode are the values of QuadMode, so the two must change together.
const char* kFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform int u_mode;
uniform sampler2D u_tex;
out vec4 frag;
void main() {
    if (u_mode == 1) frag = texture(u_tex, v_uv) * v_color;
    else if (u_mode == 2) frag = vec4(v_color.rgb, v_color.w * texture(u_tex, v_uv).r);
    else frag = v_color;
}
)";

// The attribute offsets in init follow this order: position at byte 0, uv at 8, colour at 16, 32
// bytes a vertex.
constexpr int kFloats = 8; // x y u v r g b a

} // namespace

// Zeroing the names makes a second call do nothing and leaves the batch ready for another init.
void QuadBatch::release() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    vbo_ = vao_ = program_ = 0;
}

bool QuadBatch::init(std::string& err) {
    program_ = build_program(kVertex, kFragment, err);
    if (!program_) return false;
    u_screen_ = glGetUniformLocation(program_, "u_screen");
    u_mode_ = glGetUniformLocation(program_, "u_mode");
    u_tex_ = glGetUniformLocation(program_, "u_tex");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    GLsizei stride = kFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void QuadBatch::begin(glm::vec2 window) {
    window_ = window;
    verts_.clear();
    texture_ = 0;
    mode_ = QuadMode::Color;
}

void QuadBatch::push(glm::vec2 p, glm::vec2 uv, glm::vec4 c) {
    for (float f : {p.x, p.y, uv.x, uv.y, c.x, c.y, c.z, c.w}) verts_.push_back(f);
}

void QuadBatch::use(GLuint texture, QuadMode mode) {
    // Plain colour samples no texture, so dropping the name keeps a stray one from splitting the
    // batch.
    if (mode == QuadMode::Color) texture = 0;
    if (texture == texture_ && mode == mode_) return;
    flush();
    texture_ = texture;
    mode_ = mode;
}

void QuadBatch::corners(const PixelBox& b, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 top,
                        glm::vec4 bottom) {
    glm::vec2 p0 = b.pos, p1 = b.pos + b.size;
    push(p0, uv0, top);
    push({p1.x, p0.y}, {uv1.x, uv0.y}, top);
    push(p1, uv1, bottom);
    push(p0, uv0, top);
    push(p1, uv1, bottom);
    push({p0.x, p1.y}, {uv0.x, uv1.y}, bottom);
}

void QuadBatch::quad(const PixelBox& b, glm::vec4 c, GLuint texture, QuadMode mode, glm::vec2 uv0,
                     glm::vec2 uv1) {
    // Empty or fully transparent quads return before use, so they don't cause a flush either.
    if (b.size.x <= 0 || b.size.y <= 0 || c.w <= 0) return;
    use(texture, mode);
    corners(b, uv0, uv1, c, c);
}

void QuadBatch::frame(const PixelBox& b, float w, glm::vec4 c) {
    quad({b.pos, {b.size.x, w}}, c);
    // The far edges are moved in by the thickness: with y 100, height 50 and w 2, this one covers
    // 148 to 150.
    quad({{b.pos.x, b.pos.y + b.size.y - w}, {b.size.x, w}}, c);
    quad({b.pos, {w, b.size.y}}, c);
    quad({{b.pos.x + b.size.x - w, b.pos.y}, {w, b.size.y}}, c);
}

void QuadBatch::gradient(const PixelBox& b, glm::vec4 top, glm::vec4 bottom) {
    if (b.size.x <= 0 || b.size.y <= 0) return;
    use(0, QuadMode::Color);
    corners(b, {0, 0}, {0, 0}, top, bottom);
}

void QuadBatch::flush() {
    if (verts_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(u_screen_, window_.x, window_.y);
    glUniform1i(u_mode_, static_cast<int>(mode_));
    glUniform1i(u_tex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(float)),
                 verts_.data(), GL_STREAM_DRAW);
    // A quad is 48 floats, so 48 / 8 gives its 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size() / kFloats));
    glBindVertexArray(0);
    verts_.clear();
}

} // namespace outpost::render
