#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/glsl.h"

namespace outpost::render {

// How a battlefield's sky looks at a moment. Colours are as the eye sees them (the sky is
// drawn as they are, with no encoding of its own to pay for on every pixel).
struct SkyLook {
    glm::vec3 horizon{0.0f}, top{0.0f};
    glm::vec3 haze{0.0f};      // the air's colour at the horizon, as far geometry fades into it
    glm::vec3 haze_glow{0.0f}; // added to it toward the sun
    glm::vec3 to_sun{0, 1, 0};
    glm::vec3 sun{0.0f}; // the disc's colour
    float sun_size = 1;  // degrees of the disc's radius
    float cloud_cover = 0;
    glm::vec3 cloud{1.0f};
    float time = 0; // seconds: the clouds drift with it
};

// The sky behind a view, drawn once the solids are, where the depth buffer is still clear: a
// gradient from the horizon colour to the top colour, the haze over the horizon (and below it)
// that far geometry fades into (the lit shader's `haze`, brighter toward the sun), two layers
// of drifting cloud thinning out into the haze, and the sun's disc with its glare.
class Sky {
public:
    ~Sky() { release(); }
    bool init(GlslTarget target, std::string& err);
    void release();
    void draw(const glm::mat4& view_proj, const SkyLook& look) const;

private:
    GLuint program_ = 0, vao_ = 0, clouds_ = 0;
    GLint u_inverse_ = -1, u_horizon_ = -1, u_top_ = -1, u_haze_ = -1, u_haze_glow_ = -1;
    GLint u_to_sun_ = -1, u_sun_ = -1, u_sun_size_ = -1, u_cover_ = -1, u_cloud_ = -1;
    GLint u_time_ = -1, u_clouds_ = -1;
};

// The colour of the air a view looks through along `dir`, toward the sun at `to_sun`:
// GLSL shared by the sky and the lit shader, so that far geometry fades into the sky behind it.
extern const char* const kHazeGlsl;

} // namespace outpost::render
