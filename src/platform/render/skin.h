#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/frontend/skin_sheet.h"
#include "platform/render/gl.h"

namespace outpost::render {

// The interface's skin as the renderer draws it: the atlas as one texture, and its sprites'
// places in it as texture coordinates.
class Skin {
public:
    Skin() = default;
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // Reads FOLDER/ui.json and the atlas it names; false (and no skin) with `err` naming the
    // file and what is wrong with it.
    bool load(const std::string& folder, std::string& err);
    // Lets go of the atlas's texture (and the skin with it) until it is loaded again.
    void release();

    const SkinSprite* find(std::string_view name) const { return sheet_.find(name); }
    GLuint texture() const { return texture_; }
    float pixels_per_unit() const { return sheet_.pixels_per_unit; }
    glm::vec2 uv(glm::vec2 atlas_px) const { return atlas_px / sheet_.size; }

private:
    SkinSheet sheet_;
    GLuint texture_ = 0;
};

} // namespace outpost::render
