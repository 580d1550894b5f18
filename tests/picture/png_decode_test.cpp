#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/model/figure.h"
#include "platform/picture/png_decode.h"

using namespace outpost;

// The system library's deflate, to make the pictures of the cases.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int len, int* out_len,
                                             int quality);

namespace {

uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

void chunk(std::vector<uint8_t>& out, const char* kind, const std::vector<uint8_t>& data) {
    auto u32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
    };
    u32(static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), kind, kind + 4);
    out.insert(out.end(), data.begin(), data.end());
    u32(crc32(&out[start], out.size() - start));
}

// A PNG of the given header whose image data inflates to `raw` (filter bytes included).
std::vector<uint8_t> png(uint32_t w, uint32_t h, uint8_t depth, uint8_t color_type,
                         std::vector<uint8_t> raw) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<uint8_t>(v >> s));
    ihdr.insert(ihdr.end(), {depth, color_type, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    int n = 0;
    unsigned char* z = stbi_zlib_compress(raw.data(), static_cast<int>(raw.size()), &n, 5);
    chunk(out, "IDAT", std::vector<uint8_t>(z, z + n));
    std::free(z);
    chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(PngDecode, DecodesToRgbaOfEightBits) {
    uint8_t rgb[2 * 1 * 3] = {255, 0, 0, 10, 20, 30};
    Picture p;
    std::string why;
    ASSERT_TRUE(decode_png(model::encode_png(2, 1, rgb), p, why)) << why;
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.height, 1);
    EXPECT_EQ(p.rgba, (std::vector<uint8_t>{255, 0, 0, 255, 10, 20, 30, 255}));
    // 16 bits a channel keep the high byte; grey with alpha spreads over the three colours
    ASSERT_TRUE(decode_png(png(1, 1, 16, 4, {0, 0x12, 0x34, 0xab, 0xcd}), p, why)) << why;
    EXPECT_EQ(p.rgba, (std::vector<uint8_t>{0x12, 0x12, 0x12, 0xab}));
}

// Pictures are decoded by content, whatever their name: anything but a PNG is refused before
// a decoder sees it (the system's decoder of every format crashed on 16-bit PNM, hung on a
// Radiance picture, and wrote past JPEG tables), and a PNG that asks too much is refused on
// its header, before it is decoded.
TEST(PngDecode, RefusesWhatIsNotAPngOrAsksTooMuch) {
    std::vector<uint8_t> rows;
    for (int y = 0; y < 64; ++y) {
        rows.push_back(0); // no filter
        rows.insert(rows.end(), 64 * 3, static_cast<uint8_t>(y));
    }
    std::vector<uint8_t> good = png(64, 64, 8, 2, rows);
    std::string pnm = "P5\n256 256\n65535\n" + std::string(2 * 256 * 256, '\0');
    std::string hdr = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 100\n\x02\x02";
    // 16x16 grey, whose data inflates to 60 MB: the decoder's memory stops it, not the end.
    std::vector<uint8_t> bomb = png(16, 16, 8, 0, std::vector<uint8_t>(60 << 20, 0));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string why;
    } cases[] = {
        {"empty", {}, "is not a PNG picture"},
        {"16-bit PNM", bytes(pnm), "is not a PNG picture"},
        {"Radiance", bytes(hdr), "is not a PNG picture"},
        {"JPEG", {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0}, "is not a PNG picture"},
        {"no header", {good.begin(), good.begin() + 12}, "is damaged (no header)"},
        {"cut short",
         {good.begin(), good.begin() + static_cast<long>(good.size() / 2)},
         "is damaged"},
        {"0x0", png(0, 0, 8, 2, {}), "has no pixels (0x0)"},
        {"20000x1", png(20000, 1, 8, 0, {}), "is 20000x1, more than 2048 a side"},
        {"1x4096", png(1, 4096, 8, 0, {}), "is 1x4096, more than 2048 a side"},
        {"an endless stream", bomb, "takes more than 67108864 bytes to decode"},
    };
    for (const Case& c : cases) {
        Picture p;
        std::string why;
        EXPECT_FALSE(decode_png(c.bytes, p, why)) << c.what;
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.what << ": " << why;
        EXPECT_TRUE(p.rgba.empty()) << c.what;
    }
    Picture p;
    std::string why;
    EXPECT_TRUE(decode_png(good, p, why)) << why;
}

} // namespace
