/*
 * Keeps a framebuffer with a colour texture and a depth buffer, and copies between it and
 * framebuffer 0, the window's. begin() binds it for drawing, end() returns to the window, show()
 * stretches the picture out and take() fills it from the window. The GL objects are reused until
 * the size changes or release() is called.
 */
#include "platform/render/offscreen_target.h"

#include "platform/render/gl_texture.h"

namespace outpost::render {

void OffscreenTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release() do nothing and the next begin() build everything anew.
    fbo_ = color_ = depth_ = 0;
    size_ = {0, 0};
}

bool OffscreenTarget::begin(glm::ivec2 size) {
    if (size != size_ || !fbo_) {
        release();
        color_ = make_texture(GL_RGBA8, size.x, size.y, GL_RGBA, nullptr);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            release();
            return false;
        }
        // Recorded only once the framebuffer is complete; after a failure release() has left 0 0
        // and no fbo_, so the next call tries again.
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_.x, size_.y);
    return true;
}

void OffscreenTarget::end() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Needs a successful begin() first: without one fbo_ is 0, which names the window itself.
void OffscreenTarget::take(glm::ivec2 window, glm::ivec2 at) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(at.x, at.y, at.x + window.x, at.y + window.y, 0, 0, size_.x, size_.y,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // GL_FRAMEBUFFER binds for both reading and drawing, ending the split made for the blit.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void OffscreenTarget::show(glm::ivec2 window, glm::ivec2 at) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, at.x, at.y, at.x + window.x, at.y + window.y,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace outpost::render
