/*
 * Compiles a vertex and a fragment stage and links them into one program. Each stage passes
 * through with_prologue() first, and failure() reads the outcome of both compiling and linking
 * through the getters it is given. When a step fails, the GL objects made so far are deleted and
 * `err` names the step with the driver's log.
 */
#include "platform/render/gl_program.h"

#include <optional>
#include <string_view>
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
    // The reported length includes the closing zero. At least one byte is kept, so an empty log
    // still reads as an empty string.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    get_log(id, len, nullptr, log.data());
    return std::string(log.data());
}

// The stage's text after the flavour's prologue, in place of its own #version line.
std::string with_prologue(std::string_view src) {
    size_t start = src.find_first_not_of(" \t\r\n");
    // A shader may hold only one #version, ahead of its code, so the text's own line is cut out.
    // From "\n#version 330 core\nvoid main" the part from "void main" on remains.
    if (start != std::string_view::npos && src.substr(start, 8) == "#version") {
        size_t eol = src.find('\n', start);
        src = eol == std::string_view::npos ? std::string_view() : src.substr(eol + 1);
    }
    return std::string(kGlslPrologue) + std::string(src);
}

GLuint compile(GLenum stage, const char* src, std::string& err) {
    GLuint s = glCreateShader(stage);
    std::string text = with_prologue(src);
    const char* text_ptr = text.c_str();
    glShaderSource(s, 1, &text_ptr, nullptr);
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
    // An attached shader is only marked for deletion and goes away with the program, so this is
    // right whether or not linking worked.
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
