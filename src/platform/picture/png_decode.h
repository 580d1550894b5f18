#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace outpost {

// Tightly packed RGBA rows of 8 bits a channel, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The largest picture taken: the largest texture every phone's GL ES 3.0 can hold, and so
// at most 16 MiB decoded.
constexpr int kMaxPictureSide = 2048;
constexpr size_t kMaxPictureBytes = size_t{kMaxPictureSide} * kMaxPictureSide * 4;

// Decodes the bytes of a PNG file (of any bit depth and colour type; 16 bits a channel keep
// their high byte). Pictures come only as PNG: the signature is checked before anything is
// decoded, then the size the header gives. False with `why`, the rest of a sentence that
// starts with the picture's name ("is not a PNG picture", "is 20000x1, more than 2048 a
// side", "is damaged (...)"); `out` is then empty.
bool decode_png(std::span<const uint8_t> bytes, Picture& out, std::string& why);

} // namespace outpost
