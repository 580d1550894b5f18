/*
 * Paints the sky with one screen-covering triangle whose fragment shader turns every pixel into a
 * view direction and lays gradient, haze, clouds and sun over each other along it. init() builds
 * the program, looks up the uniforms and uploads the cloud picture; draw() then sends a SkyLook
 * through those uniforms. The GL names made in init() live until release(), which the destructor
 * also calls, so the GL context must still be current then. A draw needs an init() that returned
 * true.
 */
#include "platform/render/sky.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/cloud_picture.h"

namespace outpost::render {

// Both directions must be unit length. The fourth power keeps the glow near the sun: 60 degrees
// away the dot product is 0.5 and only 0.0625 of the glow is added, and from 90 degrees on there
// is none.
const char* const kHazeGlsl = R"(
vec3 haze(vec3 dir, vec3 colour, vec3 glow, vec3 to_sun) {
    float toward = max(dot(dir, to_sun), 0.0);
    return colour + glow * (toward * toward * toward * toward);
}
)";

namespace {

// Pixels along each side; the upload reads 256 * 256 * 4 = 262144 bytes, so the picture must hold
// that many.
constexpr int kCloudSize = 256;
// Seconds after which both layers' drift has come round to where it began (the winds are
// whole repeats of their pictures in this time): the clock the shader sees stays small.
constexpr float kDriftPeriod = 2000;

// Ids 0, 1 and 2 give corners (-1,-1), (3,-1) and (-1,3), so no vertex buffer is needed. The near
// and far points go on undivided, because only the values before the division by w interpolate
// linearly across the screen.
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

// Later mixes cover earlier ones, so the lower, heaped layer is blended after the thin one. Below
// the horizon `low` is 1 and the haze replaces the gradient entirely. A cover of 0.5 starts cloud
// at shape 0.5 and makes it full at 0.775; a cover of 0 skips both texture lookups.
const char* kFragment = R"(
in vec4 v_near;
in vec4 v_far;
uniform vec3 u_horizon;
uniform vec3 u_top;
uniform vec3 u_haze;
uniform vec3 u_haze_glow;
uniform vec3 u_to_sun;
uniform vec3 u_sun;
uniform float u_sun_size; // cosine of the disc's radius
uniform float u_cover;
uniform vec3 u_cloud;
uniform float u_time;
uniform sampler2D u_clouds;
out vec4 frag;

// How much cloud a layer puts in front of the sky along `dir`, and how lit it is: the layer
// is a plane `height` metres up whose picture repeats every `span` metres and drifts with the
// wind. One lookup a layer: a software renderer pays for every one on every sky pixel.
vec2 layer(vec3 dir, float height, float span, vec2 wind, bool heaped) {
    vec2 at = dir.xz * (height / max(dir.y, 0.02)) + wind * u_time;
    vec4 t = texture(u_clouds, at / span);
    float shape = (heaped ? t.r : t.g) + (t.b - 0.5) * 0.25;
    float d = smoothstep(1.0 - u_cover, 1.0 - u_cover * 0.45, shape);
    // thick middles darker than thin edges, the fine grain breaking both up
    return vec2(d, 1.02 - 0.16 * d * d - 0.08 * t.b);
}

void main() {
    vec3 dir = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
    float up = dir.y;
    float toward = max(dot(dir, u_to_sun), 0.0);
    vec3 air = haze(dir, u_haze, u_haze_glow, u_to_sun);
    vec3 c = mix(u_horizon, u_top, sqrt(clamp(up, 0.0, 1.0)));
    // the haze lies thickest along the horizon, where the far walls stand in it
    float low = clamp(1.0 - up * 6.0, 0.0, 1.0);
    c = mix(c, air, low * low * low);
    float clear = 1.0;
    if (u_cover > 0.0) {
        float fade = smoothstep(0.02, 0.25, up); // cloud thins into the haze far off
        vec2 heaped = layer(dir, 900.0, 2600.0, vec2(6.5, 2.6), true) * vec2(fade, 1.0);
        vec2 thin = layer(dir, 2400.0, 9000.0, vec2(9.0, 4.5), false) * vec2(fade * 0.45, 1.0);
        c = mix(c, u_cloud * thin.y, thin.x * 0.8);
        c = mix(c, u_cloud * heaped.y, heaped.x * 0.9);
        clear = (1.0 - heaped.x * 0.9) * (1.0 - thin.x * 0.6);
    }
    // the disc, soft at its edge, and its glare; what cloud there is dims both
    float disc = smoothstep(u_sun_size - 0.00002, u_sun_size + 0.00002, toward);
    float g = toward * toward;
    g *= g; g *= g; g *= g; g *= g; g *= g; g *= g; g *= g; // toward to the 256th
    c += u_sun * (disc * clear + 0.06 * g * (0.4 + 0.6 * clear));
    frag = vec4(c, 1.0);
}
)";

} // namespace

// Zeroing the names makes a second call, or one on a Sky that was never set up, do nothing.
void Sky::release() {
    if (clouds_) glDeleteTextures(1, &clouds_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    clouds_ = vao_ = program_ = 0;
}

bool Sky::init(GlslTarget target, std::string& err) {
    // GLSL wants a function declared before its use, so the haze text goes ahead of the shader
    // that calls it.
    std::string fragment = std::string(kHazeGlsl) + kFragment;
    program_ = build_glsl_program(target, kVertex, fragment, err);
    if (!program_) return false;
    // A uniform the linker dropped gives -1, which the glUniform calls silently ignore.
    auto u = [&](const char* n) { return glGetUniformLocation(program_, n); };
    u_inverse_ = u("u_inverse");
    u_horizon_ = u("u_horizon");
    u_top_ = u("u_top");
    u_haze_ = u("u_haze");
    u_haze_glow_ = u("u_haze_glow");
    u_to_sun_ = u("u_to_sun");
    u_sun_ = u("u_sun");
    u_sun_size_ = u("u_sun_size");
    u_cover_ = u("u_cover");
    u_cloud_ = u("u_cloud");
    u_time_ = u("u_time");
    u_clouds_ = u("u_clouds");
    // It holds no attributes, but a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &vao_);
    std::vector<uint8_t> px = cloud_picture(kCloudSize);
    glGenTextures(1, &clouds_);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kCloudSize, kCloudSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 px.data());
    // Must follow the upload it is built from; without the smaller levels the mipmap filter below
    // would find the texture incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    // one level of detail at a time: soft clouds show no seam between levels
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Cloud coordinates run far beyond 0..1 with distance and drift, so both axes must wrap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void Sky::draw(const glm::mat4& view_proj, const SkyLook& look) const {
    glm::mat4 inv = glm::inverse(view_proj);
    glUseProgram(program_);
    glUniformMatrix4fv(u_inverse_, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(u_horizon_, 1, glm::value_ptr(look.horizon));
    glUniform3fv(u_top_, 1, glm::value_ptr(look.top));
    glUniform3fv(u_haze_, 1, glm::value_ptr(look.haze));
    glUniform3fv(u_haze_glow_, 1, glm::value_ptr(look.haze_glow));
    // The shader compares dot products as cosines, which needs unit length; a zero vector has no
    // direction to normalize.
    glm::vec3 to_sun = glm::normalize(look.to_sun);
    glUniform3fv(u_to_sun_, 1, glm::value_ptr(to_sun));
    glUniform3fv(u_sun_, 1, glm::value_ptr(look.sun));
    // The shader tests the cosine, sparing an acos per pixel: a radius of 1 degree becomes about
    // 0.99985, and a bigger disc a smaller number.
    glUniform1f(u_sun_size_, std::cos(glm::radians(look.sun_size)));
    glUniform1f(u_cover_, look.cloud_cover);
    glUniform3fv(u_cloud_, 1, glm::value_ptr(look.cloud));
    // In 2000 s the heaped layer moves 13000 by 5200 m, 5 and 2 repeats of its 2600 m picture, and
    // the thin one 2 and 1 of its 9000 m, so the wrap causes no jump.
    glUniform1f(u_time_, std::fmod(look.time, kDriftPeriod));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    glUniform1i(u_clouds_, 0);
    glEnable(GL_DEPTH_TEST);
    // The triangle lies at depth 1, the usual cleared value, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Depth writes and GL_LESS are put back for later passes; culling stays off and the depth test
    // on.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

} // namespace outpost::render
