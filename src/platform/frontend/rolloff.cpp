/*
 * Maps distance to loudness and to low-pass cut-off.
 */
#include "platform/frontend/rolloff.h"

#include <algorithm>
#include <cmath>

namespace outpost {

float rolloff_gain(Rolloff r, float distance, float min_distance, float max_distance) {
    if (!std::isfinite(distance)) return 0;
    float lo = std::max(min_distance, 1e-3f);
    float hi = std::max(max_distance, lo);
    if (distance <= lo) return 1;
    if (r == Rolloff::Linear) {
        // Without a range to fall over, the division below would be by zero.
        if (hi <= lo) return 0;
        return std::clamp(1 - (distance - lo) / (hi - lo), 0.0f, 1.0f);
    }
    // With a minimum of 2, a distance of 8 gives 0.25.
    return lo / std::min(distance, hi);
}

float distance_cutoff(float distance) {
    constexpr float kFull = 20000, kNear = 10, kLowest = 1200;
    // Negated so that NaN also ends here.
    if (!(distance > kNear)) return kFull;
    return std::max(kLowest, kFull * kNear / distance);
}

} // namespace outpost
