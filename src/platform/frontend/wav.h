#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace outpost {

// Decoded sound: interleaved samples in -1..1. A streamed sound has none: it keeps its
// compressed file (`encoded`, Ogg Vorbis) and how many frames that holds, and each voice
// that plays it decodes its own way through it (SoundStream).
struct SoundData {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    std::shared_ptr<const std::string> encoded;
    size_t stream_frames = 0;
    bool streamed() const { return encoded != nullptr; }
    size_t frames() const {
        if (encoded) return stream_frames;
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
};

// Reads a RIFF WAVE file's bytes: PCM of 8, 16, 24 or 32 bits, or 32-bit float, in one or
// two channels. False with `err` for anything else or a damaged file.
bool read_wav(std::string_view bytes, SoundData& out, std::string& err);

} // namespace outpost
