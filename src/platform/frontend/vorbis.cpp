/*
 * Checks Ogg Vorbis bytes and fills a SoundData from them, either decoded whole or kept compressed
 * for streaming. Both routes share one opening path: signature, size, page structure, then
 * stb_vorbis, then limits on channels, rate and length. They write to the output only once nothing
 * can fail any more, so a refused file leaves the caller's SoundData as it was, with the reason in
 * the error string.
 */
#include "platform/frontend/vorbis.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace outpost {

namespace {

// The Ogg container's checksum: CRC-32 of polynomial 0x04c11db7, unreflected, no final xor.
uint32_t ogg_crc(const unsigned char* p, size_t n) {
    // Built once, on the first call: entry i is the remainder of byte i after its eight bits are
    // shifted out.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = r & 0x80000000u ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    // The checksum's top byte and the next input byte pick the entry, so each step takes in eight
    // bits.
    for (size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xff];
    return crc;
}

// Every byte of the file in whole Ogg pages of one stream whose checksums hold. stb_vorbis
// checks none of this and is not safe on a damaged stream: a file cut short, or bytes
// changed on the way, is refused here before it reaches the decoder.
bool whole_pages(std::string_view bytes, std::string& err) {
    auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t at = 0, pages = 0;
    uint32_t serial = 0;
    std::vector<unsigned char> page;
    while (at < bytes.size()) {
        // A page header has 27 fixed bytes. The length test comes first, so the signature and the
        // version byte are read only when they exist.
        if (bytes.size() - at < 27 || bytes.substr(at, 4) != "OggS" || b[at + 4] != 0) {
            err = "damaged Ogg Vorbis file: no page where one should begin (byte " +
                  std::to_string(at) + ")";
            return false;
        }
        // The table after the header holds this many segment lengths, which add up to the body:
        // two segments of 255 and 10 make a page of 27 + 2 + 265 = 294 bytes.
        size_t segments = b[at + 26];
        if (bytes.size() - at < 27 + segments) {
            err = "damaged Ogg Vorbis file: a page cut short";
            return false;
        }
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
        size_t length = 27 + segments + body;
        if (bytes.size() - at < length) {
            err = "damaged Ogg Vorbis file: a page cut short";
            return false;
        }
        uint32_t s = 0, crc = 0;
        // Both fields are little-endian, so they are read from the last byte down: 01 02 00 00
        // gives 0x0201.
        for (int i = 3; i >= 0; --i) {
            s = (s << 8) | b[at + 14 + i];
            crc = (crc << 8) | b[at + 22 + i];
        }
        if (pages == 0) serial = s;
        page.assign(b + at, b + at + length);
        // The checksum is defined over the page with its own field zeroed, which is why the page
        // is copied first.
        std::fill(page.begin() + 22, page.begin() + 26, 0);
        if (s != serial || ogg_crc(page.data(), page.size()) != crc) {
            err = "damaged Ogg Vorbis file: page " + std::to_string(pages) +
                  (s != serial ? " is of another stream" : "'s checksum does not hold");
            return false;
        }
        // The next page must begin exactly here, so stray bytes between pages or after the last
        // are refused too.
        at += length;
        ++pages;
    }
    if (pages < 3) {
        err = "damaged Ogg Vorbis file: fewer pages than its headers take";
        return false;
    }
    return true;
}

} // namespace

// Runs before the arena is freed, which matters because the decoder lives inside it.
VorbisDecoder::~VorbisDecoder() {
    if (v_) stb_vorbis_close(v_);
}

bool VorbisDecoder::open(std::string_view bytes, std::string& err) {
    if (!is_vorbis(bytes)) {
        err = "not an Ogg Vorbis file";
        return false;
    }
    // stb_vorbis takes lengths as int, so a larger size would not survive the casts below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        err = "too large a file";
        return false;
    }
    if (!whole_pages(bytes, err)) return false;
    // The decoder's tables come to some hundreds of kilobytes for the game's files: start
    // there, and give it more only when a stream asks for more (within reason).
    for (size_t room = 256 * 1024; room <= 16 * 1024 * 1024; room *= 2) {
        // Each attempt starts over in a zeroed arena of twice the size, 256 KiB to 16 MiB in seven
        // steps at most.
        arena_.assign(room, 0);
        stb_vorbis_alloc alloc{arena_.data(), static_cast<int>(arena_.size())};
        int code = 0;
        v_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    static_cast<int>(bytes.size()), &code, &alloc);
        if (v_) return true;
        // Only a lack of room is worth another attempt; other errors would come back at any size.
        if (code != VORBIS_outofmem) {
            err = "damaged Ogg Vorbis stream (error " + std::to_string(code) + ")";
            arena_.clear();
            return false;
        }
    }
    arena_.clear();
    err = "an Ogg Vorbis stream that needs more than 16 MiB to decode";
    return false;
}

namespace {

// Shared by both readers. The bytes must outlive the decoder, which reads from them in place.
bool open(std::string_view bytes, VorbisDecoder& dec, stb_vorbis_info& info, size_t& frames,
          std::string& err) {
    if (!dec.open(bytes, err)) return false;
    stb_vorbis* v = dec.get();
    info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate < 1000 ||
        info.sample_rate > 192000) {
        err = "unsupported " + std::to_string(info.channels) + " channels at " +
              std::to_string(info.sample_rate) + " Hz";
        return false;
    }
    frames = stb_vorbis_stream_length_in_samples(v);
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
    VorbisDecoder d;
    stb_vorbis_info info{};
    size_t frames = 0;
    if (!open(bytes, d, info, frames, err)) return false;
    size_t ch = static_cast<size_t>(info.channels);
    std::vector<float> samples(frames * ch);
    size_t got = 0;
    // The decoder may hand over fewer frames than asked, so this repeats until the announced
    // length is reached or nothing more comes.
    while (got < frames) {
        // The limit counts floats but the result counts frames: in stereo, 1 << 20 floats are at
        // most 524288 frames a call.
        int n = stb_vorbis_get_samples_float_interleaved(
            d.get(), info.channels, samples.data() + got * ch,
            static_cast<int>(std::min<size_t>((frames - got) * ch, 1 << 20)));
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got == 0) {
        err = "damaged Ogg Vorbis stream: nothing decodes";
        return false;
    }
    // A stream that ends before its announced length keeps what was decoded.
    samples.resize(got * ch);
    // Only a NaN differs from itself; it becomes silence, and the rest is clamped to -1..1.
    for (float& s : samples) s = s != s ? 0.0f : (s < -1 ? -1.0f : (s > 1 ? 1.0f : s));
    out.rate = static_cast<int>(info.sample_rate);
    out.channels = info.channels;
    out.samples = std::move(samples);
    // Without this a reused SoundData would still count as streamed.
    out.encoded.reset();
    out.stream_frames = 0;
    return true;
}

// The decoder here serves only to check the file and read its format; it is closed on return.
bool open_vorbis_stream(std::shared_ptr<const std::string> bytes, SoundData& out,
                        std::string& err) {
    if (!bytes) {
        err = "no bytes";
        return false;
    }
    VorbisDecoder d;
    stb_vorbis_info info{};
    size_t frames = 0;
    if (!open(*bytes, d, info, frames, err)) return false;
    out.rate = static_cast<int>(info.sample_rate);
    out.channels = info.channels;
    out.samples.clear();
    // Moved only now, since the decoder was opened on these very bytes; they stay alive in the
    // output.
    out.encoded = std::move(bytes);
    out.stream_frames = frames;
    return true;
}

bool read_sound(std::string_view bytes, SoundData& out, std::string& err) {
    return is_vorbis(bytes) ? read_vorbis(bytes, out, err) : read_wav(bytes, out, err);
}

} // namespace outpost
