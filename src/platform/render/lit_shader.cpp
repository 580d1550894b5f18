/*
 * Holds the GLSL for drawing lit geometry and compiles it into one program per combination of
 * material features, plus a program that fills the shadow map. The features become #define lines
 * in front of a single fragment source, while the vertex source is shared by all the programs.
 * build() also looks up the uniform locations and fixes the texture units and the joint block's
 * binding; values that change per view, model or material are left for the drawing code to set.
 * Both build() and release() need a current GL context.
 */
#include "platform/render/lit_shader.h"

#include <string>
#include <utility>

#include "platform/render/sky.h"

namespace outpost::render {

namespace {

// Skinning blends four joint matrices by weight and runs before u_model; with u_skinned other than
// 1 the blend stays the identity, so rigid meshes need no joint data. Normals and tangents go
// through the same blend and then u_normal. The tangent's w passes through unchanged because it is
// the sign that orients the bitangent in the fragment shader.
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
uniform float u_patch_span;
uniform sampler2D u_patch_tex;
uniform float u_fade;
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
uniform vec3 u_haze_glow;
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
#ifdef HAS_BASE
    vec4 t = texture(u_base_tex, v_uv);
    base *= vec4(linear(t.rgb), t.a);
#endif
#ifdef HAS_PATCH
    // a factor about one, laid over the world: patches that run on across tiles
    base.rgb *= texture(u_patch_tex, v_world.xz / u_patch_span).rgb * 2.0;
#endif
#ifdef DISCARDS
    // only in this build: a shader that may discard is shaded before its depth is tested
    if (u_alpha_mode == 1 && base.a < u_cutoff) discard;
    // a fading model leaves out a share of its pixels, scattered, and keeps its depth
    if (u_fade < 1.0 &&
        fract(sin(dot(floor(gl_FragCoord.xy), vec2(12.9898, 78.233))) * 43758.5453) >= u_fade)
        discard;
#endif
    if (u_alpha_mode == 0) base.a = 1.0;
    vec3 c = base.rgb;
    if (u_lit == 1) {
        vec3 n = normalize(v_normal);
#ifdef HAS_NORMAL
        vec3 tangent = normalize(v_tangent.xyz);
        vec3 b = cross(n, tangent) * v_tangent.w;
        vec3 m = texture(u_normal_tex, v_uv).xyz * 2.0 - 1.0;
        n = normalize(mat3(tangent, b, n) * m);
#endif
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
#ifdef HAS_EMISSIVE
    e *= linear(texture(u_emissive_tex, v_uv).rgb);
#endif
    c += e;
    if (u_fog.z > 0.5) {
        vec3 to = v_world - u_eye;
        float d = length(to);
        float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
        // eased in, so that the near field stays clear and the far one sinks into the haze
        f = f * (2.0 - f);
        c = mix(c, haze(to / max(d, 0.001), u_fog_color, u_haze_glow, -u_sun_dir), f);
    }
    frag = vec4(pow(c, vec3(1.0 / 2.2)), base.a);
}
)";

// The shadow pass is after depth, so the colour is a constant. With no discard here, a mesh drawn
// by this program casts the shadow of its whole triangles, cut-out texels included.
const char* kDepthFragment = R"(
out vec4 frag;
void main() { frag = vec4(1.0); }
)";

} // namespace

bool LitShader::build(GlslTarget target, std::string& err) {
    // f is both the array index and the set of LitFeature bits: 17 = 16 + 1 is a base texture with
    // discards, and gets HAS_BASE and DISCARDS.
    for (unsigned f = 0; f < kLitVariants; ++f) {
        std::string defines;
        for (auto [bit, name] : {std::pair{kBaseTexture, "HAS_BASE"},
                                 {kNormalTexture, "HAS_NORMAL"},
                                 {kEmissiveTexture, "HAS_EMISSIVE"},
                                 {kPatchTexture, "HAS_PATCH"},
                                 {kDiscards, "DISCARDS"}})
            if (f & bit) defines += std::string("#define ") + name + "\n";
        LitProgram& v = variants[f];
        // The defines come first so that the #ifdef blocks see them, and the haze code precedes
        // main(), which calls haze().
        v.program = build_glsl_program(target, kVertex, defines + kHazeGlsl + kFragment, err);
        // Stops at the first failure; programs built before it stay in variants until release().
        if (!v.program) return false;
        // A uniform that this variant does not use gets location -1, and GL ignores writes to
        // that, so the same list of uniforms can be set on any variant.
        auto u = [&](const char* n) { return glGetUniformLocation(v.program, n); };
        v.model = u("u_model");
        v.normal = u("u_normal");
        v.view_proj = u("u_view_proj");
        v.light_vp = u("u_light_vp");
        v.skinned = u("u_skinned");
        v.color = u("u_color");
        v.emissive = u("u_emissive");
        v.lit = u("u_lit");
        v.two_sided = u("u_two_sided");
        v.alpha_mode = u("u_alpha_mode");
        v.cutoff = u("u_cutoff");
        v.fade = u("u_fade");
        v.metallic = u("u_metallic");
        v.roughness = u("u_roughness");
        v.patch_span = u("u_patch_span");
        v.sun_dir = u("u_sun_dir");
        v.sun_color = u("u_sun_color");
        v.sky_ambient = u("u_sky_ambient");
        v.ground_ambient = u("u_ground_ambient");
        v.shadows = u("u_shadows");
        v.eye = u("u_eye");
        v.fog_color = u("u_fog_color");
        v.fog = u("u_fog");
        v.haze_glow = u("u_haze_glow");
        GLuint block = glGetUniformBlockIndex(v.program, "Joints");
        if (block != GL_INVALID_INDEX) glUniformBlockBinding(v.program, block, kJointsBinding);
        glUseProgram(v.program);
        // Samplers start at unit 0; left there, the shadow sampler would share a unit with the
        // plain ones, and GL refuses a draw with different sampler types on one unit.
        for (auto [name, unit] : {std::pair{"u_base_tex", kBaseUnit},
                                  {"u_normal_tex", kNormalUnit},
                                  {"u_emissive_tex", kEmissiveUnit},
                                  {"u_shadow_tex", kShadowUnit},
                                  {"u_patch_tex", kPatchUnit}})
            glUniform1i(u(name), unit);
        // Uniforms start at 0, and a fade of 0 would discard every pixel in the builds that
        // discard.
        glUniform1f(v.fade, 1.0f);
    }
    glUseProgram(0);
    // Sharing kVertex makes shadows follow the same skinned pose as the visible mesh.
    depth_program = build_glsl_program(target, kVertex, kDepthFragment, err);
    if (!depth_program) return false;
    d_model = glGetUniformLocation(depth_program, "u_model");
    d_view_proj = glGetUniformLocation(depth_program, "u_view_proj");
    d_skinned = glGetUniformLocation(depth_program, "u_skinned");
    GLuint block = glGetUniformBlockIndex(depth_program, "Joints");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(depth_program, block, kJointsBinding);
    // A mesh without joints leaves their attribute unbound, and the shader then reads the
    // context's current value: it must be of the shader's unsigned type, or a strict context
    // (WebGL's) refuses the draw.
    glVertexAttribI4ui(4, 0, 0, 0, 0);
    return true;
}

void LitShader::release() {
    for (LitProgram& v : variants) {
        if (v.program) glDeleteProgram(v.program);
        // Back to location -1 and frame 0, so that nothing here refers to the deleted program.
        v = LitProgram{};
    }
    if (depth_program) glDeleteProgram(depth_program);
    depth_program = 0;
}

} // namespace outpost::render
