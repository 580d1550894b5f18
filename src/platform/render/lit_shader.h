#pragma once
#include <string>

#include "platform/render/glsl.h"

namespace outpost::render {

// The shader that draws shapes and models alike: skinned or rigid, textured or plain, lit by
// the sun (with its shadow map), the sky and the ground, fogged with distance, and written
// out gamma-encoded. Colours given to it are linear.
struct LitShader {
    GLuint program = 0;
    GLint model = -1, normal = -1, view_proj = -1, light_vp = -1, skinned = -1;
    GLint color = -1, emissive = -1, lit = -1, two_sided = -1, alpha_mode = -1, cutoff = -1;
    GLint fade = -1;
    GLint has_base = -1, has_normal = -1, has_emissive = -1, has_tangents = -1;
    GLint base_tex = -1, normal_tex = -1, emissive_tex = -1, shadow_tex = -1;
    GLint metallic = -1, roughness = -1;
    GLint sun_dir = -1, sun_color = -1, sky_ambient = -1, ground_ambient = -1, shadows = -1;
    GLint eye = -1, fog_color = -1, fog = -1;
    GLuint depth_program = 0; // the same vertices into the shadow map
    GLint d_model = -1, d_view_proj = -1, d_skinned = -1;

    bool build(GlslTarget target, std::string& err);
};

// Texture units the shader reads.
constexpr int kBaseUnit = 0, kNormalUnit = 1, kEmissiveUnit = 2, kShadowUnit = 3;
// The uniform block of joint matrices, at this binding point.
constexpr GLuint kJointsBinding = 0;

} // namespace outpost::render
