#include "platform/render/sprites.h"

#include <stb_image.h>

namespace outpost::render {

Sprites::~Sprites() {
    for (auto& [n, t] : textures_)
        if (t) glDeleteTextures(1, &t);
}

GLuint Sprites::texture(const std::string& name) {
    if (name.empty()) return 0;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    GLuint tex = 0;
    // A sprite name from a scene file only ever names a picture in the sprite folder.
    bool plain = name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                 name.find("..") == std::string::npos;
    int w = 0, h = 0, n = 0;
    unsigned char* px =
        plain ? stbi_load((folder_ + "/" + name + ".png").c_str(), &w, &h, &n, 4) : nullptr;
    if (px) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        stbi_image_free(px);
    }
    textures_.emplace(name, tex);
    return tex;
}

} // namespace outpost::render
