#include "platform/math/angles.h"

#include <cmath>

namespace outpost {

float repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = t - std::floor(t / length) * length;
    // A tiny negative t lands on length itself once rounded (-1e-6 + 360 is 360.0f); that
    // is the wrap point, so it reads as 0.
    if (r >= length || r < 0.0f) return 0.0f;
    return r;
}

float delta_angle(float a, float b) {
    float d = repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

} // namespace outpost
