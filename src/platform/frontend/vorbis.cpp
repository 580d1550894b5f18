#include "platform/frontend/vorbis.h"

#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace outpost {

namespace {

// The decoder of a file's bytes, closed however the reading ends.
struct Decoder {
    stb_vorbis* v = nullptr;
    ~Decoder() {
        if (v) stb_vorbis_close(v);
    }
};

bool open(std::string_view bytes, Decoder& d, stb_vorbis_info& info, size_t& frames,
          std::string& err) {
    if (!is_vorbis(bytes)) {
        err = "not an Ogg Vorbis file";
        return false;
    }
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        err = "too large a file";
        return false;
    }
    int code = 0;
    d.v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &code, nullptr);
    if (!d.v) {
        err = "damaged Ogg Vorbis stream (error " + std::to_string(code) + ")";
        return false;
    }
    info = stb_vorbis_get_info(d.v);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate < 1000 ||
        info.sample_rate > 192000) {
        err = "unsupported " + std::to_string(info.channels) + " channels at " +
              std::to_string(info.sample_rate) + " Hz";
        return false;
    }
    frames = stb_vorbis_stream_length_in_samples(d.v);
    if (frames == 0) {
        err = "an Ogg Vorbis stream without samples";
        return false;
    }
    return true;
}

} // namespace

bool is_vorbis(std::string_view bytes) {
    return bytes.size() >= 4 && bytes.substr(0, 4) == "OggS";
}

bool read_vorbis(std::string_view bytes, SoundData& out, std::string& err) {
    Decoder d;
    stb_vorbis_info info{};
    size_t frames = 0;
    if (!open(bytes, d, info, frames, err)) return false;
    size_t ch = static_cast<size_t>(info.channels);
    std::vector<float> samples(frames * ch);
    size_t got = 0;
    while (got < frames) {
        int n = stb_vorbis_get_samples_float_interleaved(
            d.v, info.channels, samples.data() + got * ch,
            static_cast<int>(std::min<size_t>((frames - got) * ch, 1 << 20)));
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got == 0) {
        err = "damaged Ogg Vorbis stream: nothing decodes";
        return false;
    }
    samples.resize(got * ch);
    for (float& s : samples) s = s != s ? 0.0f : (s < -1 ? -1.0f : (s > 1 ? 1.0f : s));
    out.rate = static_cast<int>(info.sample_rate);
    out.channels = info.channels;
    out.samples = std::move(samples);
    out.encoded.reset();
    out.stream_frames = 0;
    return true;
}

bool open_vorbis_stream(std::shared_ptr<const std::string> bytes, SoundData& out,
                        std::string& err) {
    if (!bytes) {
        err = "no bytes";
        return false;
    }
    Decoder d;
    stb_vorbis_info info{};
    size_t frames = 0;
    if (!open(*bytes, d, info, frames, err)) return false;
    out.rate = static_cast<int>(info.sample_rate);
    out.channels = info.channels;
    out.samples.clear();
    out.encoded = std::move(bytes);
    out.stream_frames = frames;
    return true;
}

bool read_sound(std::string_view bytes, SoundData& out, std::string& err) {
    return is_vorbis(bytes) ? read_vorbis(bytes, out, err) : read_wav(bytes, out, err);
}

} // namespace outpost
