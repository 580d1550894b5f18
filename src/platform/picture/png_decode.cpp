#include "platform/picture/png_decode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The decoder's own working memory (the file's compressed data gathered, the rows inflated,
// the picture) is at most a few times a 16-bit picture of the largest size; a file that asks
// for more (a chunk length, an inflated stream that never ends) is refused as out of memory
// rather than given gigabytes.
constexpr size_t kMaxWorkingBytes = size_t{64} << 20;

void* capped_malloc(size_t n) {
    return n <= kMaxWorkingBytes ? std::malloc(n) : nullptr;
}
void* capped_realloc(void* p, size_t n) {
    return n <= kMaxWorkingBytes ? std::realloc(p, n) : nullptr;
}

} // namespace

// The decoder is compiled here, PNG alone: no other format the library knows can be reached,
// and the sanitizer and fuzzer builds instrument it with the rest of the game.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
#define STBI_MAX_DIMENSIONS ::outpost::kMaxPictureSide
#define STBI_MALLOC(n) capped_malloc(n)
#define STBI_REALLOC(p, n) capped_realloc(p, n)
#define STBI_FREE(p) std::free(p)
#include <stb_image.h>

namespace outpost {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t big_endian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The decoder copies an empty chunk of image data into its buffer before it has one (a
// null pointer given to memcpy) when that chunk comes first: such a file is refused.
bool empty_first_image_data(std::span<const uint8_t> b) {
    // Each chunk: its length, its name, its data, a checksum; the decoder acts on the name.
    for (size_t at = 8; b.size() - at >= 8;) {
        uint32_t len = big_endian(&b[at]);
        if (std::memcmp(&b[at + 4], "IDAT", 4) == 0) return len == 0;
        if (std::memcmp(&b[at + 4], "IEND", 4) == 0 || len > b.size() - at - 8) return false;
        at += 8 + size_t{len};
        at += std::min<size_t>(4, b.size() - at);
    }
    return false;
}

} // namespace

bool decode_png(std::span<const uint8_t> bytes, Picture& out, std::string& why) {
    out = Picture{};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        why = "is not a PNG picture";
        return false;
    }
    // The header chunk comes first: its length (13), its name, the width and the height.
    if (bytes.size() < 8 + 8 + 13 || big_endian(&bytes[8]) != 13 ||
        std::memcmp(&bytes[12], "IHDR", 4) != 0) {
        why = "is damaged (no header)";
        return false;
    }
    uint32_t w = big_endian(&bytes[16]), h = big_endian(&bytes[20]);
    std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (w == 0 || h == 0) {
        why = "has no pixels (" + size + ")";
        return false;
    }
    if (w > kMaxPictureSide || h > kMaxPictureSide) {
        why = "is " + size + ", more than " + std::to_string(kMaxPictureSide) + " a side";
        return false;
    }
    if (size_t{w} * h * 4 > kMaxPictureBytes || bytes.size() > INT32_MAX) {
        why = "is " + size + ", more than " + std::to_string(kMaxPictureBytes) + " bytes decoded";
        return false;
    }
    if (empty_first_image_data(bytes)) {
        why = "is damaged (its first image data is empty)";
        return false;
    }
    int x = 0, y = 0, n = 0;
    stbi_uc* px =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &x, &y, &n, 4);
    if (!px) {
        std::string reason = stbi_failure_reason();
        why = reason == "Out of memory"
                  ? "takes more than " + std::to_string(kMaxWorkingBytes) + " bytes to decode"
                  : "is damaged (" + reason + ")";
        return false;
    }
    out.width = x;
    out.height = y;
    out.rgba.assign(px, px + size_t{w} * h * 4); // the header's size is the decoded one
    stbi_image_free(px);
    return true;
}

} // namespace outpost
