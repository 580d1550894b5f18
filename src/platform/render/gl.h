#pragma once
// The one place that chooses the OpenGL flavour. The desktop window asks for OpenGL 3.3 core
// through the system's library, which exports the entry points itself; the browser has
// WebGL 2, which is OpenGL ES 3.0. Shaders are written once: build_program puts the stage
// text after kGlslPrologue in place of the text's own #version line.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

namespace outpost::render {

#ifdef __EMSCRIPTEN__
inline constexpr bool kGlEs = true;
inline constexpr int kGlMajor = 3, kGlMinor = 0;
inline constexpr const char* kGlName = "OpenGL ES 3.0";
// ES has no default precision for floats and shadow samplers; the desktop's is high.
inline constexpr const char* kGlslPrologue =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr bool kGlEs = false;
inline constexpr int kGlMajor = 3, kGlMinor = 3;
inline constexpr const char* kGlName = "OpenGL 3.3 core";
inline constexpr const char* kGlslPrologue = "#version 330 core\n";
#endif

// The share of the depth buffer a draw writes into: ES takes floats where the desktop's 3.3
// takes doubles.
inline void depth_range(float near_depth, float far_depth) {
#ifdef __EMSCRIPTEN__
    glDepthRangef(near_depth, far_depth);
#else
    glDepthRange(near_depth, far_depth);
#endif
}

} // namespace outpost::render
