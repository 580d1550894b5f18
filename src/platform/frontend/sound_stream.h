#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/frontend/vorbis.h"

namespace outpost {

struct SoundData;

// One voice's way through a streamed sound: a block of frames decoded at a time, the next
// one when playing reaches it, decoded afresh from the start when the voice jumps back (a
// correction; a loop's start is kept).
// The voice holds this for as long as it plays; the sound's bytes are shared.
class SoundStream {
public:
    explicit SoundStream(const SoundData& d);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Sample of `channel` at `frame` (below the sound's frames), decoding as needed; silence
    // where the stream cannot be decoded.
    float at(size_t frame, int channel) {
        auto c = static_cast<size_t>(channel);
        if (frame < head_count_) return head_[frame * channels_ + c];
        if (frame - start_ >= count_) fill(frame);
        return frame - start_ < count_ ? block_[(frame - start_) * channels_ + c] : 0.0f;
    }

private:
    static constexpr size_t kBlockFrames = 2048;
    void fill(size_t frame);
    size_t decode(float* into);

    std::shared_ptr<const std::string> bytes_;
    VorbisDecoder decoder_;
    stb_vorbis* v_ = nullptr; // decoder_'s, or none for bytes it cannot decode
    size_t channels_ = 1;
    // The first block stays: a loop's end reads its start without seeking back.
    std::vector<float> head_;
    size_t head_count_ = 0;
    std::vector<float> block_;
    size_t start_ = 0, count_ = 0; // the frames the block holds
    size_t next_ = 0;              // where the decoder stands
};

} // namespace outpost
