#include "platform/render/lit_shader.h"

namespace outpost::render {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_tangent;
layout(location = 4) in uvec4 a_joints;
layout(location = 5) in vec4 a_weights;
layout(std140) uniform Joints { mat4 u_joints[64]; };
uniform mat4 u_model;
uniform mat3 u_normal;
uniform mat4 u_view_proj;
uniform mat4 u_light_vp;
uniform int u_skinned;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_tangent;
out vec4 v_light;
void main() {
    mat4 skin = mat4(1.0);
    if (u_skinned == 1)
        skin = a_weights.x * u_joints[a_joints.x] + a_weights.y * u_joints[a_joints.y] +
               a_weights.z * u_joints[a_joints.z] + a_weights.w * u_joints[a_joints.w];
    vec4 world = u_model * (skin * vec4(a_pos, 1.0));
    mat3 n = u_normal * mat3(skin);
    v_world = world.xyz;
    v_normal = n * a_normal;
    v_tangent = vec4(n * a_tangent.xyz, a_tangent.w);
    v_uv = a_uv;
    v_light = u_light_vp * world;
    gl_Position = u_view_proj * world;
}
)";

const char* kFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_tangent;
in vec4 v_light;
uniform vec4 u_color;
uniform vec3 u_emissive;
uniform int u_lit;
uniform int u_two_sided;
uniform int u_alpha_mode;
uniform float u_cutoff;
uniform float u_fade;
uniform int u_has_base;
uniform int u_has_normal;
uniform int u_has_emissive;
uniform int u_has_tangents;
uniform sampler2D u_base_tex;
uniform sampler2D u_normal_tex;
uniform sampler2D u_emissive_tex;
uniform sampler2DShadow u_shadow_tex;
uniform float u_metallic;
uniform float u_roughness;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec3 u_sky_ambient;
uniform vec3 u_ground_ambient;
uniform int u_shadows;
uniform vec3 u_eye;
uniform vec3 u_fog_color;
uniform vec3 u_fog; // start, end, on
out vec4 frag;

vec3 linear(vec3 c) { return pow(c, vec3(2.2)); }

// The share of sunlight that reaches here. One lookup of a map that filters its
// comparisons already blends four texels, so the edge of a shadow is a soft ramp.
float sunlit() {
    if (u_shadows == 0) return 1.0;
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return texture(u_shadow_tex, p);
}

void main() {
    vec4 base = u_color;
    if (u_has_base == 1) {
        vec4 t = texture(u_base_tex, v_uv);
        base *= vec4(linear(t.rgb), t.a);
    }
    if (u_alpha_mode == 1 && base.a < u_cutoff) discard;
    // a fading model leaves out a share of its pixels, scattered, and keeps its depth
    if (u_fade < 1.0 &&
        fract(sin(dot(floor(gl_FragCoord.xy), vec2(12.9898, 78.233))) * 43758.5453) >= u_fade)
        discard;
    if (u_alpha_mode == 0) base.a = 1.0;
    vec3 c = base.rgb;
    if (u_lit == 1) {
        vec3 n = normalize(v_normal);
        if (u_has_normal == 1 && u_has_tangents == 1) {
            vec3 t = normalize(v_tangent.xyz);
            vec3 b = cross(n, t) * v_tangent.w;
            vec3 m = texture(u_normal_tex, v_uv).xyz * 2.0 - 1.0;
            n = normalize(mat3(t, b, n) * m);
        }
        if (u_two_sided == 1 && !gl_FrontFacing) n = -n;
        vec3 l = -u_sun_dir;
        float d = max(dot(n, l), 0.0) * sunlit();
        vec3 ambient = mix(u_ground_ambient, u_sky_ambient, 0.5 + 0.5 * n.y);
        // a plain highlight, tighter and brighter the smoother the surface
        vec3 v = normalize(u_eye - v_world);
        float shine = mix(64.0, 2.0, u_roughness);
        float highlight = pow(max(dot(n, normalize(l + v)), 0.0), shine) * (1.0 - u_roughness) * d;
        vec3 diffuse = c * (1.0 - 0.6 * u_metallic);
        vec3 f0 = mix(vec3(0.04), c, u_metallic);
        c = diffuse * (ambient + u_sun_color * d) + f0 * u_sun_color * highlight;
    }
    vec3 e = u_emissive;
    if (u_has_emissive == 1) e *= linear(texture(u_emissive_tex, v_uv).rgb);
    c += e;
    if (u_fog.z > 0.5) {
        float f = clamp((distance(v_world, u_eye) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
        c = mix(c, u_fog_color, f);
    }
    frag = vec4(pow(c, vec3(1.0 / 2.2)), base.a);
}
)";

const char* kDepthFragment = R"(
out vec4 frag;
void main() { frag = vec4(1.0); }
)";

} // namespace

bool LitShader::build(GlslTarget target, std::string& err) {
    program = build_glsl_program(target, kVertex, kFragment, err);
    if (!program) return false;
    depth_program = build_glsl_program(target, kVertex, kDepthFragment, err);
    if (!depth_program) return false;
    auto u = [&](const char* n) { return glGetUniformLocation(program, n); };
    model = u("u_model");
    normal = u("u_normal");
    view_proj = u("u_view_proj");
    light_vp = u("u_light_vp");
    skinned = u("u_skinned");
    color = u("u_color");
    emissive = u("u_emissive");
    lit = u("u_lit");
    two_sided = u("u_two_sided");
    alpha_mode = u("u_alpha_mode");
    cutoff = u("u_cutoff");
    fade = u("u_fade");
    has_base = u("u_has_base");
    has_normal = u("u_has_normal");
    has_emissive = u("u_has_emissive");
    has_tangents = u("u_has_tangents");
    base_tex = u("u_base_tex");
    normal_tex = u("u_normal_tex");
    emissive_tex = u("u_emissive_tex");
    shadow_tex = u("u_shadow_tex");
    metallic = u("u_metallic");
    roughness = u("u_roughness");
    sun_dir = u("u_sun_dir");
    sun_color = u("u_sun_color");
    sky_ambient = u("u_sky_ambient");
    ground_ambient = u("u_ground_ambient");
    shadows = u("u_shadows");
    eye = u("u_eye");
    fog_color = u("u_fog_color");
    fog = u("u_fog");
    d_model = glGetUniformLocation(depth_program, "u_model");
    d_view_proj = glGetUniformLocation(depth_program, "u_view_proj");
    d_skinned = glGetUniformLocation(depth_program, "u_skinned");
    for (GLuint p : {program, depth_program}) {
        GLuint block = glGetUniformBlockIndex(p, "Joints");
        if (block != GL_INVALID_INDEX) glUniformBlockBinding(p, block, kJointsBinding);
    }
    glUseProgram(program);
    glUniform1i(base_tex, kBaseUnit);
    glUniform1i(normal_tex, kNormalUnit);
    glUniform1i(emissive_tex, kEmissiveUnit);
    glUniform1i(shadow_tex, kShadowUnit);
    glUniform1f(fade, 1.0f);
    glUseProgram(0);
    // A mesh without joints leaves their attribute unbound, and the shader then reads the
    // context's current value: it must be of the shader's unsigned type, or a strict context
    // (WebGL's) refuses the draw.
    glVertexAttribI4ui(4, 0, 0, 0, 0);
    return true;
}

} // namespace outpost::render
