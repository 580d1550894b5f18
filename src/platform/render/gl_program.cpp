#include "platform/render/gl_program.h"

#include <optional>
#include <vector>

namespace outpost::render {

namespace {

// The log of a shader or a program when `status` is not set on it; none when it is.
template <class GetIv, class GetLog>
std::optional<std::string> failure(GLuint id, GLenum status, GetIv get_iv, GetLog get_log) {
    GLint ok = 0;
    get_iv(id, status, &ok);
    if (ok) return std::nullopt;
    GLint len = 0;
    get_iv(id, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    get_log(id, len, nullptr, log.data());
    return std::string(log.data());
}

GLuint compile(GLenum stage, const char* src, std::string& err) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    if (auto log = failure(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog)) {
        err = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + *log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

GLuint build_program(const char* vertex_src, const char* fragment_src, std::string& err) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_src, err);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_src, err);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (auto log = failure(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog)) {
        err = "shader program: " + *log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

} // namespace outpost::render
