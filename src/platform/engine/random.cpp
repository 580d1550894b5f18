/*
 * Generates the world's random numbers from four 32-bit words of state. reseed spreads one 64-bit
 * seed over them, and the value and range methods each take one next_u32 step, so the order of
 * calls decides which caller gets which number.
 */
#include "platform/engine/random.h"

namespace outpost {
namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
} // namespace

void Random::reseed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = splitmix64(x), b = splitmix64(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would stay zero forever, since each step only shifts, rotates and xors it.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::next_u32() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float Random::value() {
    // 2^24 + 1 outcomes so that both 0 and 1 can come up.
    uint32_t r = next_u32() % 16777217u;
    return static_cast<float>(r) / 16777216.0f;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widening to 64 bits keeps max - min from overflowing. For range(-2, 3) the span is 5, and a
    // draw of 7 gives -2 + 7 % 5 = 0.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(next_u32() % span));
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

} // namespace outpost
