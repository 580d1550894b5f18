#pragma once
#include "platform/render/gl.h"

namespace outpost::render {

// A 2D texture of tightly packed rows of unsigned bytes, filtered linearly and clamped at
// its edges; `pixels` may be null for one left blank.
GLuint make_texture(GLint internal_format, GLsizei width, GLsizei height, GLenum format,
                    const void* pixels);

} // namespace outpost::render
