/*
 * Turns sprite names into GL textures, reading each picture from disk when first asked for and
 * answering from a map afterwards. Missing and failed pictures are remembered too, and failures
 * share one white placeholder texture. Error texts pile up until take_errors() hands them over and
 * empties the list.
 */
#include "platform/render/sprites.h"

#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <utility>

#include "platform/engine/assets.h"
#include "platform/files/whole_file.h"
#include "platform/picture/png_decode.h"
#include "platform/render/gl_texture.h"

namespace outpost::render {

Sprites::~Sprites() {
    release();
}

// Several names may map to the placeholder, so the loop passes over it and it is deleted once.
void Sprites::release() {
    for (auto& [n, t] : textures_)
        if (t && t != placeholder_) glDeleteTextures(1, &t);
    if (placeholder_) glDeleteTextures(1, &placeholder_);
    textures_.clear();
    placeholder_ = 0;
}

GLuint Sprites::texture(const std::string& name) {
    if (name.empty()) return 0;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    // Returns before anything is stored, so the next call asks again once the picture may have
    // come.
    if (assets_ && assets_->not_here_yet(relative_ + "/" + name + ".png")) return 0;
    GLuint tex = 0;
    // A sprite name from a scene file only ever names a picture in the sprite folder.
    bool plain = name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                 name.find("..") == std::string::npos;
    std::string file = folder_ + "/" + name + ".png";
    struct stat st {};
    if (plain && stat(file.c_str(), &st) == 0) {
        std::string bytes, why;
        Picture p;
        if (read_whole_file(file, FileKind::Picture, bytes, why) &&
            decode_png({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, p, why)) {
            tex = make_texture(GL_RGBA8, p.width, p.height, GL_RGBA, p.rgba.data());
        } else {
            errors_.push_back("sprite '" + name + "': '" + file + "' " + why);
            if (!placeholder_) {
                const uint8_t white[4] = {255, 255, 255, 255}; // drawn in kPlaceholder
                placeholder_ = make_texture(GL_RGBA8, 1, 1, GL_RGBA, white);
            }
            tex = placeholder_;
        }
    }
    // Storing 0 as well saves a disk check each frame; a file added later is seen only after
    // release().
    textures_.emplace(name, tex);
    return tex;
}

std::vector<std::string> Sprites::take_errors() {
    return std::exchange(errors_, {});
}

} // namespace outpost::render
