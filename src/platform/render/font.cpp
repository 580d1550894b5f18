/*
 * Turns UTF-8 text into textured quads, using glyphs baked from a TrueType file into one atlas per
 * pixel size. load has to succeed first, because the metrics read info_ and the baking reads ttf_.
 * width and draw both go through face, which bakes a size on first use and so needs a current GL
 * context, while wrap breaks lines by asking width. Measuring and drawing decode text the same way
 * and use the same advances, so the two agree.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "platform/render/gl_texture.h"
#include "platform/render/quad_batch.h"

namespace outpost::render {

namespace {

// Characters baked: printable ASCII, then Latin-1's printable half.
constexpr int kFirstA = 32, kCountA = 95, kFirstB = 160, kCountB = 96;

// Slot in Face::chars, where the second range follows the first: U+00E9 is 233, so 95 + (233 -
// 160) = 168. Control characters, 127 to 159 and anything above 255 share the slot of '?', 63 - 32
// = 31.
int glyph_index(uint32_t cp) {
    if (cp >= kFirstA && cp < kFirstA + kCountA) return static_cast<int>(cp - kFirstA);
    if (cp >= kFirstB && cp < kFirstB + kCountB) return kCountA + static_cast<int>(cp - kFirstB);
    return '?' - kFirstA;
}

// Decodes one UTF-8 character at `i`, moving past it; a broken sequence reads as '?'.
uint32_t next_cp(std::string_view s, size_t& i) {
    // Read unchecked, so the caller must keep i below s.size().
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    // The lead byte's high bits tell how many bytes follow. For C3 A9 it is one: C3 & 1F leaves 3,
    // and (3 << 6) | 0x29 gives 233.
    int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) return '?';
    uint32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that does not fit stays unread, so the next call starts on it and an intact
        // character after a cut one survives.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

} // namespace

struct Font::Info {
    stbtt_fontinfo font;
    int ascent = 0, descent = 0, gap = 0;
};

struct Font::Face {
    GLuint texture = 0;
    int size = 0; // atlas side
    std::vector<stbtt_packedchar> chars = std::vector<stbtt_packedchar>(kCountA + kCountB);
    ~Face() {
        if (texture) glDeleteTextures(1, &texture);
    }
};

Font::Font() = default;
Font::~Font() = default;

void Font::release() {
    faces_.clear();
}

// Keeps a size within 6 to 256, so 12.6 gives 13 and 300 gives 256; NaN and infinity give 6.
int Font::clamp_px(float px) {
    if (!std::isfinite(px)) return 6;
    return std::clamp(static_cast<int>(std::lround(px)), 6, 256);
}

bool Font::load(const std::string& path, std::string& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err = "cannot read the font '" + path + "'";
        return false;
    }
    // stbtt_fontinfo points into these bytes instead of copying them, so they must stay in place
    // while info_ is used.
    ttf_.assign(std::istreambuf_iterator<char>(in), {});
    info_ = std::make_unique<Info>();
    if (ttf_.empty() ||
        !stbtt_InitFont(&info_->font, ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0))) {
        err = "'" + path + "' is not a TrueType font";
        info_.reset();
        return false;
    }
    stbtt_GetFontVMetrics(&info_->font, &info_->ascent, &info_->descent, &info_->gap);
    return true;
}

float Font::line_height(int px) const {
    float s = stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(px));
    // The descent is negative, below the baseline, so subtracting it adds to the height.
    return static_cast<float>(info_->ascent - info_->descent + info_->gap) * s;
}

float Font::ascent(int px) const {
    return static_cast<float>(info_->ascent) *
           stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(px));
}

float Font::cap_height(int px) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // y1 is the top of 'H' above the baseline in font units; a font without that glyph falls back
    // to a share of the ascent.
    if (!stbtt_GetCodepointBox(&info_->font, 'H', &x0, &y0, &x1, &y1)) return ascent(px) * 0.7f;
    return static_cast<float>(y1) * stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(px));
}

Font::Face& Font::face(int px) {
    auto it = faces_.find(px);
    if (it != faces_.end()) return *it->second;
    auto f = std::make_unique<Face>();
    std::vector<unsigned char> pixels;
    // Grow the atlas until every glyph fits.
    for (int side = 256; side <= 4096; side *= 2) {
        pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, pixels.data(), side, side, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&pc, px < 24 ? 2 : 1, 1);
        stbtt_pack_range ranges[2] = {};
        ranges[0].font_size = static_cast<float>(px);
        ranges[0].first_unicode_codepoint_in_range = kFirstA;
        ranges[0].num_chars = kCountA;
        ranges[0].chardata_for_range = f->chars.data();
        ranges[1].font_size = static_cast<float>(px);
        ranges[1].first_unicode_codepoint_in_range = kFirstB;
        ranges[1].num_chars = kCountB;
        // Must start at kCountA to match the slots glyph_index hands out.
        ranges[1].chardata_for_range = f->chars.data() + kCountA;
        int ok = stbtt_PackFontRanges(&pc, ttf_.data(), 0, ranges, 2);
        stbtt_PackEnd(&pc);
        if (ok) {
            f->size = side;
            break;
        }
    }
    // If no side up to 4096 worked, size is still 0: the face is stored with a blank texture, draw
    // skips it, and the baking is not tried again on every call.
    f->texture = make_texture(GL_R8, f->size, f->size, GL_RED, f->size ? pixels.data() : nullptr);
    Face& ref = *f;
    faces_.emplace(px, std::move(f));
    return ref;
}

float Font::width(std::string_view s, int px) {
    Face& f = face(px);
    float w = 0;
    for (size_t i = 0; i < s.size();)
        w += f.chars[static_cast<size_t>(glyph_index(next_cp(s, i)))].xadvance;
    return w;
}

void Font::draw(QuadBatch& batch, std::string_view s, glm::vec2 pos, int px, glm::vec4 color) {
    Face& f = face(px);
    if (!f.size) return;
    float x = pos.x, y = pos.y;
    for (size_t i = 0; i < s.size();) {
        stbtt_aligned_quad q;
        // Moves x on by the glyph's advance; y stays on the baseline, as a '\n' is no line break
        // here but shows as '?'.
        stbtt_GetPackedQuad(f.chars.data(), f.size, f.size, glyph_index(next_cp(s, i)), &x, &y, &q,
                            0);
        PixelBox b{{q.x0, q.y0}, {q.x1 - q.x0, q.y1 - q.y0}};
        batch.quad(b, color, f.texture, QuadMode::Coverage, {q.s0, q.t0}, {q.s1, q.t1});
    }
}

std::vector<std::string> Font::wrap(std::string_view s, int px, float max_width) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets an empty text, or one ending in '\n', still yield a last empty line.
    while (start <= s.size()) {
        size_t nl = s.find('\n', start);
        std::string_view para =
            s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            size_t j = para.find(' ', i);
            std::string_view word =
                para.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i);
            std::string candidate =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            // An empty line takes its word whatever the width, so an overlong word cannot loop or
            // leave a blank line before it. With a limit of 100, words of 45 and a space of 5, two
            // words make 95 and the third starts a new line.
            if (!line.empty() && width(candidate, px) > max_width) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = candidate;
            }
            if (j == std::string_view::npos) break;
            i = j + 1;
        }
        lines.push_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

} // namespace outpost::render
