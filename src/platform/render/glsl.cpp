/*
 * Puts a target's version and precision lines before a shader body and passes both stages to
 * build_program(). It can also look through the context's extensions for the one that brings GL ES
 * 3.0 shaders.
 */
#include "platform/render/glsl.h"

#include <cstring>

#include "platform/render/gl_program.h"

namespace outpost::render {

// The heading comes first because #version must precede all code; the body must not bring its own.
std::string glsl_source(GlslTarget target, std::string_view body) {
    std::string s = target == GlslTarget::Desktop33
                        ? "#version 330 core\n"
                        : "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                          "precision highp sampler2DShadow;\nprecision mediump sampler2D;\n";
    s += body;
    return s;
}

GLuint build_glsl_program(GlslTarget target, std::string_view vertex, std::string_view fragment,
                          std::string& err) {
    std::string vs = glsl_source(target, vertex), fs = glsl_source(target, fragment);
    GLuint p = build_program(vs.c_str(), fs.c_str(), err);
    // Puts the target before the message, since the same body may be built for either.
    if (!p) err = std::string(target == GlslTarget::Es30 ? "GL ES 3.0 " : "GL 3.3 ") + err;
    return p;
}

bool context_takes_es30() {
    GLint n = 0;
    // A core profile has no single extension string, so the names are fetched one at a time. A
    // context must be current.
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
        auto e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::strcmp(e, "GL_ARB_ES3_compatibility") == 0) return true;
    }
    return false;
}

} // namespace outpost::render
