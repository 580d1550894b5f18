#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/render/gl.h"

namespace outpost {
class Assets;
}

namespace outpost::render {

// Pictures of Image sprites: data/sprites/NAME.png when it exists. A sprite without a
// picture is drawn as a plain quad of the image's colour; a picture that exists but cannot
// be used (not a PNG, damaged, too big) is named once through take_errors() and drawn as a
// loud placeholder, as a model that cannot be drawn is.
class Sprites {
public:
    explicit Sprites(std::string folder) : folder_(std::move(folder)) {}
    ~Sprites();
    Sprites(const Sprites&) = delete;
    Sprites& operator=(const Sprites&) = delete;

    // 0 when there is no picture for the name.
    GLuint texture(const std::string& name);
    // Pictures that have not arrived yet (Assets: packages) are drawn as plain quads until
    // they come, then read: `assets` says which, the sprite folder at `relative` in its data.
    void wait_for(const Assets* assets, std::string relative) {
        assets_ = assets;
        relative_ = std::move(relative);
    }
    // Lets go of every texture; each is read again when next asked for.
    void release();
    // Whether `texture` is the placeholder of a picture that failed: drawn in kPlaceholder,
    // whatever the image's own colour.
    bool is_placeholder(GLuint texture) const { return texture && texture == placeholder_; }
    static constexpr float kPlaceholder[4] = {1.0f, 0.0f, 1.0f, 1.0f};
    std::vector<std::string> take_errors();

private:
    std::string folder_;
    std::map<std::string, GLuint, std::less<>> textures_;
    GLuint placeholder_ = 0;
    std::vector<std::string> errors_;
    const Assets* assets_ = nullptr;
    std::string relative_;
};

} // namespace outpost::render
