/*
 * Loads the interface's skin from a folder: the index is read and parsed, the picture it names is
 * decoded, and the pixels become a texture. The members are set only after the file checks have
 * passed, so a failed check changes neither. A GL context must be current for load() and for
 * release(), which the destructor calls.
 */
#include "platform/render/skin.h"

#include <cstdint>

#include "platform/files/whole_file.h"
#include "platform/picture/png_decode.h"
#include "platform/render/gl_texture.h"

namespace outpost::render {

Skin::~Skin() {
    release();
}

void Skin::release() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    sheet_ = SkinSheet{};
}

bool Skin::load(const std::string& folder, std::string& err) {
    std::string index = folder + "/ui.json", text, why;
    if (!read_whole_file(index, FileKind::Data, text, why)) {
        err = "cannot read the interface's skin '" + index + "' (it " + why + ")";
        return false;
    }
    SkinSheet sheet;
    if (!read_skin_sheet(text, sheet, err)) {
        // The parser's own message is in err by now and is kept behind the file's name.
        err = "the interface's skin '" + index + "': " + err;
        return false;
    }
    std::string picture = folder + "/" + sheet.atlas, bytes;
    Picture px;
    if (!read_whole_file(picture, FileKind::Picture, bytes, why) ||
        !decode_png({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, px, why)) {
        err = "the interface's skin '" + picture + "' " + why;
        return false;
    }
    // Texture coordinates are atlas pixels divided by the index's size, so a picture of another
    // size would shift the sprites.
    if (px.width != static_cast<int>(sheet.size.x) || px.height != static_cast<int>(sheet.size.y)) {
        err = "the interface's skin '" + picture + "' is not of the size its index says";
        return false;
    }
    texture_ = make_texture(GL_RGBA8, px.width, px.height, GL_RGBA, px.rgba.data());
    // Icons are drawn well below their size in the atlas on a small window.
    glBindTexture(GL_TEXTURE_2D, texture_);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    sheet_ = std::move(sheet);
    return true;
}

} // namespace outpost::render
