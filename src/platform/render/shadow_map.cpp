/*
 * Keeps a depth texture and the framebuffer that draws into it, and works out the matrix that maps
 * the world into it. init() must succeed first; then a picture is made by aim(), begin(), the
 * caller's drawing and end().
 */
#include "platform/render/shadow_map.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace outpost::render {

void ShadowMap::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (tex_) glDeleteTextures(1, &tex_);
    // Zeroed names make a second release harmless, which matters because the destructor calls this
    // too.
    fbo_ = tex_ = 0;
}

bool ShadowMap::init(int size) {
    size_ = size;
    glGenTextures(1, &tex_);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // filtered comparisons: each lookup is already a blend of four texels
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A shader's lookup returns the result of a comparison, not a depth: it passes where the
    // reference is no farther than the stored value.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex_, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading of colour are switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void ShadowMap::resize(int size) {
    // Before init() there is no texture to resize. Later the same texture name gets new storage,
    // so the framebuffer and filter settings still hold.
    if (size == size_ || !tex_) return;
    size_ = size;
    glBindTexture(GL_TEXTURE_2D, tex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
}

void ShadowMap::aim(glm::vec3 center, glm::vec3 sun_dir, float range) {
    glm::vec3 dir = glm::normalize(sun_dir);
    // For a nearly vertical sun the usual up vector would be almost parallel to dir, and lookAt
    // could not build a stable frame from it.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    float depth = range * 4;
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dir, up);
    // snap the centre to the texel grid in the light's own frame
    float texel = 2 * range / static_cast<float>(size_);
    glm::vec4 c = view * glm::vec4(center, 1.0f);
    // With range 32 and size 1024 a texel is 0.0625, so x = 10.10 becomes 10.0625.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The view looks along negative z, so the centre lies at distance -c.z: with c.z = -50 and
    // range 32, the planes are -78 and 178.
    glm::mat4 proj =
        glm::ortho(c.x - range, c.x + range, c.y - range, c.y + range, -c.z - depth, -c.z + depth);
    view_proj_ = proj * view;
}

void ShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so with writes off the old picture would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::end() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace outpost::render
