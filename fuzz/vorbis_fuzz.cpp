// Sound files as the game ships them (data/audio/*.ogg, Ogg Vorbis), read as the sound bank
// reads them: decoded whole, and opened for streaming and played through by a voice's stream.
// A sound that is not refused is one the mixer can play as it is: samples within -1..1, a
// stream that reads anywhere in it without failing.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/frontend/sound_stream.h"
#include "platform/frontend/vorbis.h"

using namespace outpost;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bytes = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
    SoundData whole;
    std::string err;
    if (read_sound(*bytes, whole, err)) {
        if (whole.channels < 1 || whole.channels > 2 || whole.rate < 1000 || whole.rate > 192000)
            __builtin_trap();
        for (float s : whole.samples)
            if (!(s >= -1.0f && s <= 1.0f)) __builtin_trap();
    } else if (err.empty()) {
        __builtin_trap();
    }
    SoundData streamed;
    err.clear();
    if (!open_vorbis_stream(bytes, streamed, err)) {
        if (err.empty()) __builtin_trap();
        return 0;
    }
    SoundStream stream(streamed);
    // straight on for a while, then a loop's jump back and a jump ahead
    size_t n = streamed.frames();
    for (size_t i = 0; i < n && i < 20000; ++i)
        for (int c = 0; c < streamed.channels; ++c)
            if (float s = stream.at(i, c); !(s >= -1.0f && s <= 1.0f)) __builtin_trap();
    for (size_t i : {n - 1, size_t{0}, n / 2, n / 3})
        if (float s = stream.at(i, 0); !(s >= -1.0f && s <= 1.0f)) __builtin_trap();
    return 0;
}
