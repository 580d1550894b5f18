#pragma once
#include <glm/glm.hpp>

#include "platform/render/gl.h"

namespace outpost::render {

// The sun's depth picture of the ground round a point, for the lit shader's comparisons.
class ShadowMap {
public:
    ~ShadowMap() { release(); }
    bool init(int size);
    // A new side for the map, its picture lost until drawn again.
    void resize(int size);
    int size() const { return size_; }
    void release();
    // Looks along `sun_dir` at a square `range` metres each way of `center`, moved in whole
    // texels so that the edges of shadows do not crawl as the camera moves.
    void aim(glm::vec3 center, glm::vec3 sun_dir, float range);
    // Binds the map as the target and clears it; `end` puts the window's framebuffer back.
    void begin() const;
    void end() const;
    const glm::mat4& view_proj() const { return view_proj_; }
    GLuint texture() const { return tex_; }

private:
    GLuint fbo_ = 0, tex_ = 0;
    int size_ = 0;
    glm::mat4 view_proj_{1.0f};
};

} // namespace outpost::render
