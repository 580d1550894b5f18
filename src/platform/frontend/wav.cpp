/*
 * Decodes the bytes of a RIFF WAVE file into interleaved floats. read_wav steps from chunk to
 * chunk, remembers the fields of the format chunk, and at the data chunk checks them, converts the
 * samples and returns, so later chunks are not looked at. Chunks with other ids are skipped by
 * their length. A failure sets `err` and leaves `out` as it was, since `out` is written only once
 * the format has been accepted.
 */
#include "platform/frontend/wav.h"

#include <cstring>

namespace outpost {

namespace {

// Little-endian whatever the machine. The cast through unsigned char keeps bytes above 127 from
// being sign-extended over the others. The caller must make sure that four bytes exist at `at`.
uint32_t u32(std::string_view b, size_t at) {
    auto c = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return c(0) | (c(1) << 8) | (c(2) << 16) | (c(3) << 24);
}
uint16_t u16(std::string_view b, size_t at) {
    auto c = [&](size_t i) { return static_cast<uint16_t>(static_cast<unsigned char>(b[at + i])); };
    return static_cast<uint16_t>(c(0) | (c(1) << 8));
}

float sample(const unsigned char* p, int bits, bool is_float) {
    if (is_float) {
        float f;
        std::memcpy(&f, p, 4);
        // NaN is the one value unequal to itself and becomes silence; infinities end up at -1 or
        // 1.
        return f != f ? 0.0f : (f < -1 ? -1.0f : (f > 1 ? 1.0f : f));
    }
    switch (bits) {
    case 8:
        // Eight-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about
        // 0.992.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
    case 24: {
        // The three bytes go into the top of the word so that their sign bit becomes the word's
        // own. Bytes FF FF FF make -256, and dividing by 256 gives -1.
        int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) |
                                         (static_cast<uint32_t>(p[1]) << 16) |
                                         (static_cast<uint32_t>(p[2]) << 24));
        return static_cast<float>(v / 256) / 8388608.0f;
    }
    default: {
        int32_t v;
        std::memcpy(&v, p, 4);
        return static_cast<float>(static_cast<double>(v) / 2147483648.0);
    }
    }
}

} // namespace

bool read_wav(std::string_view b, SoundData& out, std::string& err) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        err = "not a RIFF WAVE file";
        return false;
    }
    bool have_fmt = false;
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        uint32_t len = u32(b, at + 4);
        size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because the loop condition keeps `body`
        // within the file; adding a huge length to `body` could overflow where size_t has 32 bits.
        if (len > b.size() - body) {
            err = "chunk '" + std::string(id) + "' runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            if (len < 16) {
                err = "format chunk too short";
                return false;
            }
            format = u16(b, body);
            channels = u16(b, body + 2);
            rate = u32(b, body + 4);
            bits = u16(b, body + 14);
            // The sub-format takes bytes 24 and 25 of the chunk, hence the minimum of 26.
            if (format == 0xFFFE && len >= 26)
                format = u16(b, body + 24); // extensible: its sub-format
            have_fmt = true;
        } else if (id == "data") {
            if (!have_fmt) {
                err = "data comes before the format";
                return false;
            }
            bool is_float = format == 3;
            if (!((format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                  (is_float && bits == 32))) {
                err = "unsupported sample format " + std::to_string(format) + " with " +
                      std::to_string(bits) + " bits (PCM or 32-bit float only)";
                return false;
            }
            if (channels < 1 || channels > 2 || rate < 1000 || rate > 192000) {
                err = "unsupported " + std::to_string(channels) + " channels at " +
                      std::to_string(rate) + " Hz";
                return false;
            }
            size_t step = static_cast<size_t>(bits / 8);
            // Rounded down to whole frames: 10 bytes of 16-bit stereo give 10 / 2 / 2 * 2 = 4
            // samples, and the last two bytes are dropped.
            size_t count =
                len / step / static_cast<size_t>(channels) * static_cast<size_t>(channels);
            out.rate = static_cast<int>(rate);
            out.channels = channels;
            out.samples.resize(count);
            auto* p = reinterpret_cast<const unsigned char*>(b.data() + body);
            for (size_t i = 0; i < count; ++i)
                out.samples[i] = sample(p + i * step, bits, is_float);
            return true;
        }
        at = body + len + (len & 1); // chunks are padded to even sizes
    }
    err = have_fmt ? "no data chunk" : "no format chunk";
    return false;
}

} // namespace outpost
