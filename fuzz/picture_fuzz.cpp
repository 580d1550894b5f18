// Pictures (the sprites' PNG files, and the images inside models), decoded as the game
// decodes both. A picture that is not refused is one a texture can take as it is.
#include <cstdint>
#include <span>
#include <string>

#include "platform/picture/png_decode.h"

using namespace outpost;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Picture p;
    std::string why;
    if (!decode_png(std::span<const uint8_t>(data, size), p, why)) {
        if (why.empty() || !p.rgba.empty()) __builtin_trap();
        return 0;
    }
    if (p.width < 1 || p.height < 1 || p.width > kMaxPictureSide || p.height > kMaxPictureSide ||
        p.rgba.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4)
        __builtin_trap();
    return 0;
}
