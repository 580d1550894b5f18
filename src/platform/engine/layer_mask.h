#pragma once
#include <cstdint>
#include <initializer_list>

namespace outpost {

// A set of physics layers 0 to 31, one bit each.
struct LayerMask {
    uint32_t bits = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u); }
    static LayerMask of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers)
            if (l >= 0 && l < 32) m.bits |= 1u << l;
        return m;
    }
    static LayerMask all() { return {0xffffffffu}; }
    friend bool operator==(LayerMask a, LayerMask b) { return a.bits == b.bits; }
};

} // namespace outpost
