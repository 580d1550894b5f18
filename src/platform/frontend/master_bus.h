#pragma once
#include <cstddef>

namespace outpost {

// The last stage of the mix, on interleaved stereo frames: spoken lines duck the rest for a
// moment, and a limiter keeps the sum under the ceiling however many sounds pile up (it
// turns down at once when a frame would pass the ceiling and comes back up slowly).
class MasterBus {
public:
    static constexpr float kCeiling = 0.89f; // about -1 dB of full scale
    static constexpr float kDucked = 0.45f;  // the rest of the mix under a spoken line

    explicit MasterBus(int rate);

    // Writes lines + rest into `out`, limited; the rest is ducked over the first `speaking`
    // frames, where a line sounds.
    void process(const float* lines, const float* rest, size_t speaking, float* out, size_t frames);

private:
    float duck_attack_, duck_release_, limiter_release_;
    float duck_ = 1;
    float limiter_ = 1;
};

} // namespace outpost
