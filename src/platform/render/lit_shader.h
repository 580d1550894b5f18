#pragma once
#include <array>
#include <string>

#include "platform/render/glsl.h"

namespace outpost::render {

// What a material has besides its colours: each set of these is a build of the shader of its
// own, so that a pixel pays only for the pictures its material has (a software renderer, and
// many a phone, samples a picture behind a branch not taken all the same), and only the build
// for a cut-out material or a fading model may discard (one that may is shaded before its
// depth is tested, hidden or not).
enum LitFeature : unsigned {
    kBaseTexture = 1,
    kNormalTexture = 2, // with the mesh's tangents
    kEmissiveTexture = 4,
    kPatchTexture = 8,
    kDiscards = 16, // a cut-out material, or a model fading near the camera
};
constexpr unsigned kLitVariants = 32;

// One build of the lit shader and where its uniforms are. `frame` is the view whose uniforms
// it holds (SceneRenderer sets them on first use in each).
struct LitProgram {
    GLuint program = 0;
    GLint model = -1, normal = -1, view_proj = -1, light_vp = -1, skinned = -1;
    GLint color = -1, emissive = -1, lit = -1, two_sided = -1, alpha_mode = -1, cutoff = -1;
    GLint fade = -1, metallic = -1, roughness = -1, patch_span = -1;
    GLint sun_dir = -1, sun_color = -1, sky_ambient = -1, ground_ambient = -1, shadows = -1;
    GLint eye = -1, fog_color = -1, fog = -1, haze_glow = -1;
    unsigned long frame = 0;
};

// The shader that draws shapes and models alike: skinned or rigid, textured or plain, lit by
// the sun (with its shadow map), the sky and the ground, fading with distance into the haze
// the sky has at its horizon (sky.h), and written out gamma-encoded. Colours given to it are
// linear.
struct LitShader {
    std::array<LitProgram, kLitVariants> variants{};
    GLuint depth_program = 0; // the same vertices into the shadow map
    GLint d_model = -1, d_view_proj = -1, d_skinned = -1;

    bool build(GlslTarget target, std::string& err);
    void release();
};

// Texture units the shader reads.
constexpr int kBaseUnit = 0, kNormalUnit = 1, kEmissiveUnit = 2, kShadowUnit = 3, kPatchUnit = 4;
// The uniform block of joint matrices, at this binding point.
constexpr GLuint kJointsBinding = 0;

} // namespace outpost::render
