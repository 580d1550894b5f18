#pragma once
#include <string>

#include "platform/render/gl.h"

namespace outpost::render {

// A linked shader program; 0 and `err` set when a stage does not compile or link.
GLuint build_program(const char* vertex_src, const char* fragment_src, std::string& err);

} // namespace outpost::render
