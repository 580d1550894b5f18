#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// A battlefield's air: the sky drawn behind everything as a gradient from the horizon to the
// top, the light the ground throws back up onto faces turned down (the sky's half of the
// ambient light is the sun's `ambient`), and haze that fades what is far into its colour from
// `fog_start` to `fog_end` metres; the haze lies along the sky's horizon too, so that far
// walls fade into the sky behind them, and is brighter toward the sun by `sun_glow` of its
// light. The sun's disc, `sun_size` degrees across its radius, stands where the
// DirectionalLight shines from; `cloud_cover` (0 to 1) of the sky is cloud of `cloud_color`,
// drifting. Colours as the eye sees them. The first enabled one on an active object counts;
// without one, the camera's background is the sky and there is no fog.
class Atmosphere : public Component {
public:
    glm::vec3 sky_top{0.32f, 0.5f, 0.78f};
    glm::vec3 sky_horizon{0.72f, 0.8f, 0.88f};
    glm::vec3 ground_ambient{0.22f, 0.2f, 0.17f};
    glm::vec3 fog_color{0.72f, 0.8f, 0.88f};
    float fog_start = 40;
    float fog_end = 160;
    float sun_size = 1.2f;
    float sun_glow = 0.25f;
    float cloud_cover = 0;
    glm::vec3 cloud_color{1.0f};

    static void describe(Describe<Atmosphere>& d);
};

} // namespace outpost
