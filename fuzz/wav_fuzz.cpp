// Sound files (data/audio/*.wav), read as the sound bank reads them. A sound that is not
// refused is one the mixer can play as it is: whole frames of samples within -1..1.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/frontend/wav.h"

using namespace outpost;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SoundData d;
    std::string err;
    if (!read_wav(std::string_view(reinterpret_cast<const char*>(data), size), d, err)) {
        if (err.empty()) __builtin_trap();
        return 0;
    }
    if (d.channels < 1 || d.channels > 2 || d.rate < 1000 || d.rate > 192000 ||
        d.samples.size() % static_cast<size_t>(d.channels) != 0)
        __builtin_trap();
    for (float s : d.samples)
        if (!(s >= -1.0f && s <= 1.0f)) __builtin_trap();
    return 0;
}
