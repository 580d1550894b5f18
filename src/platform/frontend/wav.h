#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace outpost {

// Decoded sound: interleaved samples in -1..1.
struct SoundData {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
};

// Reads a RIFF WAVE file's bytes: PCM of 8, 16, 24 or 32 bits, or 32-bit float, in one or
// two channels. False with `err` for anything else or a damaged file.
bool read_wav(std::string_view bytes, SoundData& out, std::string& err);

} // namespace outpost
