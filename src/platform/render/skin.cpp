#include "platform/render/skin.h"

#include <fstream>
#include <iterator>

#include <stb_image.h>

#include "platform/render/gl_texture.h"

namespace outpost::render {

Skin::~Skin() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool Skin::load(const std::string& folder, std::string& err) {
    std::string index = folder + "/ui.json";
    std::ifstream in(index, std::ios::binary);
    if (!in) {
        err = "cannot read the interface's skin '" + index + "'";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), {});
    SkinSheet sheet;
    if (!read_skin_sheet(text, sheet, err)) {
        err = "the interface's skin '" + index + "': " + err;
        return false;
    }
    std::string picture = folder + "/" + sheet.atlas;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(picture.c_str(), &w, &h, &n, 4);
    if (!px || w != static_cast<int>(sheet.size.x) || h != static_cast<int>(sheet.size.y)) {
        if (px) stbi_image_free(px);
        err = "the interface's skin '" + picture + "' is not a picture of the size its index says";
        return false;
    }
    texture_ = make_texture(GL_RGBA8, w, h, GL_RGBA, px);
    stbi_image_free(px);
    // Icons are drawn well below their size in the atlas on a small window.
    glBindTexture(GL_TEXTURE_2D, texture_);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    sheet_ = std::move(sheet);
    return true;
}

} // namespace outpost::render
