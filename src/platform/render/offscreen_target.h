#pragma once
#include <glm/glm.hpp>

#include "platform/render/gl.h"

namespace outpost::render {

// A picture drawn off screen (colour and depth) at a size of its own, which the window then
// shows stretched to its own size: the 3D view below the window's resolution.
class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget() { release(); }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Draws go into the picture from here on, at `size` (made or remade to fit); false when
    // this GL cannot draw into it (the window's framebuffer is bound again then).
    bool begin(glm::ivec2 size);
    // Draws go to the window again.
    void end() const;
    GLuint texture() const { return color_; }
    glm::ivec2 size() const { return size_; }
    // Lets go of the GL objects (a context that was lost has none left to delete).
    void release();

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0, 0};
};

} // namespace outpost::render
