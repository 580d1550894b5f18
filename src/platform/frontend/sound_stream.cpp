#include "platform/frontend/sound_stream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/frontend/wav.h"

namespace outpost {

SoundStream::SoundStream(const SoundData& d)
    : bytes_(d.encoded), channels_(static_cast<size_t>(d.channels > 0 ? d.channels : 1)),
      block_(kBlockFrames * channels_) {
    std::string err;
    if (bytes_ && decoder_.open(*bytes_, err)) v_ = decoder_.get();
    if (v_) {
        head_.resize(block_.size());
        head_count_ = decode(head_.data());
        next_ = head_count_;
    }
}

size_t SoundStream::decode(float* into) {
    int n = stb_vorbis_get_samples_float_interleaved(v_, static_cast<int>(channels_), into,
                                                     static_cast<int>(block_.size()));
    if (n <= 0) return 0;
    auto frames = static_cast<size_t>(n);
    for (size_t i = 0; i < frames * channels_; ++i) {
        float& s = into[i];
        s = s != s ? 0.0f : (s < -1 ? -1.0f : (s > 1 ? 1.0f : s));
    }
    return frames;
}

SoundStream::~SoundStream() = default;

void SoundStream::fill(size_t frame) {
    count_ = 0;
    if (!v_) return;
    // Back to the start and decoded forward rather than the library's seek, which stops the
    // program on some damaged streams: a loop's end comes back to its start, a correction
    // of the clock moves a few blocks, and the blocks lie at whole multiples from the start.
    if (frame < next_) {
        if (!stb_vorbis_seek_start(v_)) return;
        next_ = 0;
    }
    while (next_ + kBlockFrames <= frame) {
        size_t n = decode(block_.data());
        if (n == 0) return;
        next_ += n;
    }
    start_ = next_;
    count_ = decode(block_.data());
    next_ += count_;
}

} // namespace outpost
