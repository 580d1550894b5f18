#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl.h"

namespace outpost::render {

class QuadBatch;

// A TrueType font baked into one texture per pixel size on first use. Covers printable
// ASCII and Latin-1; other characters show as '?'.
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool load(const std::string& path, std::string& err);
    // Lets go of the baked textures; each size is baked again when next drawn.
    void release();

    float line_height(int px) const;
    float ascent(int px) const;
    // How high a capital letter stands over the baseline: what a line is centred on.
    float cap_height(int px) const;
    float width(std::string_view utf8, int px);
    // Draws one line with its baseline starting at `pos`.
    void draw(QuadBatch& batch, std::string_view utf8, glm::vec2 pos, int px, glm::vec4 color);
    // Lines of `utf8` broken at spaces (and at '\n') to fit `max_width`; a word longer than
    // that stands on its own line.
    std::vector<std::string> wrap(std::string_view utf8, int px, float max_width);

    static int clamp_px(float px);

private:
    struct Face;
    Face& face(int px);

    std::vector<unsigned char> ttf_;
    struct Info;
    std::unique_ptr<Info> info_;
    std::map<int, std::unique_ptr<Face>> faces_;
};

} // namespace outpost::render
