#pragma once
#include <cstdint>

namespace outpost {

// The world's one seeded random source. The generator is our own (xoshiro128**), so the
// same seed draws the same numbers on every platform and standard library.
class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);

    uint32_t next_u32();
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform integer in [min, max); min when max <= min.
    int range(int min, int max);
    // Uniform float in [min, max].
    float range(float min, float max);

private:
    uint32_t s_[4];
};

} // namespace outpost
