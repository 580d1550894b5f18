#pragma once
#include <string>
#include <string_view>

#include "platform/render/gl.h"

namespace outpost::render {

// The GL a shader is written for: the same body serves both, under its own version line and
// the precisions GL ES asks for.
enum class GlslTarget { Desktop33, Es30 };

std::string glsl_source(GlslTarget target, std::string_view body);

// A program from bodies for one target; 0 and `err` set when it does not build.
GLuint build_glsl_program(GlslTarget target, std::string_view vertex, std::string_view fragment,
                          std::string& err);

// Whether the current context also compiles GL ES 3.0 shaders, so that they can be checked.
bool context_takes_es30();

} // namespace outpost::render
