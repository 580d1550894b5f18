#include "platform/render/sprites.h"

#include <stb_image.h>

#include "platform/render/gl_texture.h"

namespace outpost::render {

Sprites::~Sprites() {
    release();
}

void Sprites::release() {
    for (auto& [n, t] : textures_)
        if (t) glDeleteTextures(1, &t);
    textures_.clear();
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
        tex = make_texture(GL_RGBA8, w, h, GL_RGBA, px);
        stbi_image_free(px);
    }
    textures_.emplace(name, tex);
    return tex;
}

} // namespace outpost::render
