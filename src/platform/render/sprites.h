#pragma once
#include <map>
#include <string>

#include "platform/render/gl.h"

namespace outpost::render {

// Pictures of Image sprites: data/sprites/NAME.png when it exists. A sprite without a
// picture is drawn as a plain quad of the image's colour.
class Sprites {
public:
    explicit Sprites(std::string folder) : folder_(std::move(folder)) {}
    ~Sprites();
    Sprites(const Sprites&) = delete;
    Sprites& operator=(const Sprites&) = delete;

    // 0 when there is no picture for the name.
    GLuint texture(const std::string& name);
    // Lets go of every texture; each is read again when next asked for.
    void release();

private:
    std::string folder_;
    std::map<std::string, GLuint, std::less<>> textures_;
};

} // namespace outpost::render
