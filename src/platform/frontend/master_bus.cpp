/*
 * Sums two stereo buses frame by frame under two gains, duck_ for the rest and limiter_ for the
 * sum. Both carry over between process() calls, so blocks have to arrive in playing order for the
 * level to move smoothly.
 */
#include "platform/frontend/master_bus.h"

#include <algorithm>
#include <cmath>

namespace outpost {

namespace {

// Per-frame step of a one-pole follower that settles in about `seconds`.
float settle(float seconds, int rate) {
    return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(std::max(1, rate))));
}

} // namespace

MasterBus::MasterBus(int rate)
    : duck_attack_(settle(0.03f, rate)), duck_release_(settle(0.35f, rate)),
      limiter_release_(settle(0.15f, rate)) {}

void MasterBus::process(const float* lines, const float* rest, size_t speaking, float* out,
                        size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        if (i < speaking)
            duck_ += (kDucked - duck_) * duck_attack_;
        else
            duck_ += (1 - duck_) * duck_release_;
        float l = lines[2 * i] + rest[2 * i] * duck_;
        float r = lines[2 * i + 1] + rest[2 * i + 1] * duck_;
        // An infinite sample would drive limiter_ to 0 and the output to NaN.
        if (!std::isfinite(l)) l = 0;
        if (!std::isfinite(r)) r = 0;
        limiter_ += (1 - limiter_) * limiter_release_;
        float peak = std::max(std::fabs(l), std::fabs(r));
        // A peak of 1.78 sets the gain to 0.89 / 1.78 = 0.5 within the same frame.
        if (peak * limiter_ > kCeiling) limiter_ = kCeiling / peak;
        out[2 * i] = std::clamp(l * limiter_, -kCeiling, kCeiling);
        out[2 * i + 1] = std::clamp(r * limiter_, -kCeiling, kCeiling);
    }
}

} // namespace outpost
