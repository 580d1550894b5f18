/*
 * Copies a model's mesh and images into GL objects when constructed and deletes them when
 * destroyed, so a GL context must be current at both times. Drawing takes bind first and then draw
 * for each primitive, with texture giving the GL name for an image index. The model's data is only
 * read during construction.
 */
#include "platform/render/gpu_model.h"

#include <cstddef>

namespace outpost::render {

namespace {

GLuint upload_image(const model::Image& im, GLint min_filter) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows are taken as tightly packed; rgba must hold width * height * 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, im.width, im.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 im.rgba.data());
    // Both minifying filters passed in read mipmaps, and without these levels the texture would be
    // incomplete and not sample properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return tex;
}

} // namespace

GpuModel::GpuModel(const model::Model& m) {
    using model::Vertex;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(Vertex)),
                 m.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ebo_);
    // The vertex array records this binding, so it has to be bound already and must stay bound
    // until the buffer is attached.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, tangent)));
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, stride, at(offsetof(Vertex, joints)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, weights)));
    glBindVertexArray(0);
    // A patch texture is soft and laid over much of the screen: one level of detail a lookup
    // is enough for it and half the work of blending two.
    std::vector<bool> patch(m.images.size(), false);
    // A negative patch_texture means none. An image that one material uses as a patch gets the
    // cheaper filter wherever else it is used.
    for (const model::Material& mat : m.materials)
        if (mat.patch_texture >= 0) patch[static_cast<size_t>(mat.patch_texture)] = true;
    // Pushed in image order, since texture looks them up by image index.
    for (size_t i = 0; i < m.images.size(); ++i)
        textures_.push_back(upload_image(m.images[i], patch[i] ? GL_LINEAR_MIPMAP_NEAREST
                                                               : GL_LINEAR_MIPMAP_LINEAR));
}

GpuModel::~GpuModel() {
    if (!textures_.empty())
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Needs bind first, as the indices come from the bound vertex array. The offset is in bytes, four
// to an index: first_index 300 starts at byte 1200.
void GpuModel::draw(const model::Primitive& p) const {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(p.index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(p.first_index) * 4));
}

} // namespace outpost::render
