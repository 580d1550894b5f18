#include "platform/frontend/sound_stream.h"

#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/frontend/wav.h"

namespace outpost {

SoundStream::SoundStream(const SoundData& d)
    : bytes_(d.encoded), channels_(static_cast<size_t>(d.channels > 0 ? d.channels : 1)),
      block_(kBlockFrames * channels_) {
    if (bytes_ && bytes_->size() <= static_cast<size_t>(std::numeric_limits<int>::max())) {
        int code = 0;
        v_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes_->data()),
                                    static_cast<int>(bytes_->size()), &code, nullptr);
    }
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

SoundStream::~SoundStream() {
    if (v_) stb_vorbis_close(v_);
}

void SoundStream::fill(size_t frame) {
    count_ = 0;
    start_ = frame;
    if (!v_) return;
    if (frame != next_) {
        if (!stb_vorbis_seek(v_, static_cast<unsigned int>(frame))) return;
        next_ = frame;
    }
    count_ = decode(block_.data());
    next_ = frame + count_;
}

} // namespace outpost
