#pragma once
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace outpost {

// One picture of the interface's skin: where it sits in the atlas, in atlas pixels, and how
// wide its nine-slice border is (0: drawn whole, stretched or fitted).
struct SkinSprite {
    glm::vec2 pos{0.0f};
    glm::vec2 size{0.0f};
    float border = 0;
};

// The skin's index (data/skin/ui.json): the atlas picture, its size, how many of its pixels
// make a reference unit of the interface, and its sprites by name.
struct SkinSheet {
    std::string atlas;
    glm::vec2 size{0.0f};
    float pixels_per_unit = 1;
    std::map<std::string, SkinSprite, std::less<>> sprites;

    const SkinSprite* find(std::string_view name) const;
};

// Reads an index; false with `err` saying what is wrong and where, `out` left as it was.
bool read_skin_sheet(std::string_view json, SkinSheet& out, std::string& err);

} // namespace outpost
