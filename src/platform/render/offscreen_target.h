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
    // Stretches the picture over the window's framebuffer (`window` pixels), or over the box
    // from `at` of `window` pixels (from the window's bottom left), filtered, in place of what
    // it held there: no clear is needed before it.
    void show(glm::ivec2 window, glm::ivec2 at = {0, 0}) const;
    // The other way: the window's box from `at` of `window` pixels, shrunk into the picture
    // (what a world drawn in a box is seen against). Draws go into the picture after it.
    void take(glm::ivec2 window, glm::ivec2 at) const;
    GLuint texture() const { return color_; }
    glm::ivec2 size() const { return size_; }
    // Lets go of the GL objects (a context that was lost has none left to delete).
    void release();

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0, 0};
};

} // namespace outpost::render
