#pragma once
#include <array>
#include <span>

#include "platform/model/pose.h"

namespace outpost::model {

// The clips a model plays: the one it went to last, faded in over the one before.
class ClipBlend {
public:
    // Goes to `clip` (fading over `fade` seconds) unless it plays already; then the rate and
    // looping are updated in place. `again` starts a clip that plays already anew, faded
    // from where it was.
    void play(int clip, float rate, bool loop, float fade, bool again = false);
    void advance(const Model& m, float dt);
    // At most two samples, the newer last.
    std::span<const ClipSample> samples() const { return {samples_.data(), count_}; }
    int current() const { return cur_.clip; }

private:
    struct Playing {
        int clip = -1;
        float time = 0;
        float rate = 1;
        bool loop = true;
    };
    static void step(const Model& m, Playing& p, float dt);
    Playing cur_, prev_;
    float fade_ = 0, fade_len_ = 0;
    std::array<ClipSample, 2> samples_{};
    size_t count_ = 0;
};

} // namespace outpost::model
