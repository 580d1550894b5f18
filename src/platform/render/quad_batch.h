#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/frontend/ui_layout.h"
#include "platform/render/gl.h"

namespace outpost::render {

// How a quad's texture is read: not at all, as colour, or as coverage (a font's glyphs).
enum class QuadMode : int { Color = 0, Texture = 1, Coverage = 2 };

// Flat 2D quads in window pixels (top-left origin), gathered and drawn in order with
// alpha blending; a change of texture flushes what is gathered.
class QuadBatch {
public:
    QuadBatch() = default;
    ~QuadBatch() { release(); }
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;
    bool init(std::string& err);
    void release();
    void begin(glm::vec2 window);
    void quad(const PixelBox& box, glm::vec4 color, GLuint texture = 0,
              QuadMode mode = QuadMode::Color, glm::vec2 uv0 = {0, 0}, glm::vec2 uv1 = {1, 1});
    // Colours at the top and at the bottom, blended down the quad.
    void gradient(const PixelBox& box, glm::vec4 top, glm::vec4 bottom);
    // The four edges of a box, `width` thick, inside it.
    void frame(const PixelBox& box, float width, glm::vec4 color);
    void flush();

private:
    void push(glm::vec2 p, glm::vec2 uv, glm::vec4 c);
    // The two triangles of a box, `top` at its upper corners and `bottom` at its lower.
    void corners(const PixelBox& b, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 top, glm::vec4 bottom);
    void use(GLuint texture, QuadMode mode);

    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLint u_screen_ = -1, u_mode_ = -1, u_tex_ = -1;
    glm::vec2 window_{1, 1};
    GLuint texture_ = 0;
    QuadMode mode_ = QuadMode::Color;
    std::vector<float> verts_;
};

} // namespace outpost::render
