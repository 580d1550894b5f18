#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend/wav.h"

struct stb_vorbis;

namespace outpost {

// stb_vorbis's decoder of one file's bytes (kept alive by the caller), working in memory of
// its own that goes with it: nothing of a damaged file's attempt is left behind.
class VorbisDecoder {
public:
    VorbisDecoder() = default;
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;
    // False with `err` for bytes that are not a stream it can decode.
    bool open(std::string_view bytes, std::string& err);
    stb_vorbis* get() const { return v_; }

private:
    stb_vorbis* v_ = nullptr;
    std::vector<char> arena_;
};

// Reads an Ogg Vorbis file's bytes, one or two channels, decoded whole. False with `err` for
// anything else or a damaged file.
bool read_vorbis(std::string_view bytes, SoundData& out, std::string& err);
// Checks an Ogg Vorbis file and keeps it compressed for streaming: `out` gets its rate,
// channels and length, and the bytes themselves; nothing is decoded yet.
bool open_vorbis_stream(std::shared_ptr<const std::string> bytes, SoundData& out, std::string& err);
// A sound file's bytes of either kind the game ships, told apart by their first bytes: Ogg
// Vorbis or RIFF WAVE.
bool read_sound(std::string_view bytes, SoundData& out, std::string& err);
bool is_vorbis(std::string_view bytes);

} // namespace outpost
