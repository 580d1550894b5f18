/*
 * Interleaves a mesh's positions and normals into one buffer and draws them by index. The GL names
 * belong to exactly one GpuMesh: moving hands them over and leaves zeros behind, and release()
 * takes zeros as nothing to delete.
 */
#include "platform/render/gpu_mesh.h"

#include <utility>
#include <vector>

namespace outpost::render {

GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
    // Without this test, moving a mesh onto itself would release the buffers it is about to take.
    if (this != &o) {
        release();
        vao_ = std::exchange(o.vao_, 0u);
        vbo_ = std::exchange(o.vbo_, 0u);
        ebo_ = std::exchange(o.ebo_, 0u);
        count_ = std::exchange(o.count_, 0);
    }
    return *this;
}

void GpuMesh::upload(const MeshData& m) {
    // Frees the earlier buffers, so a mesh can be uploaded again.
    release();
    std::vector<float> v;
    v.reserve(m.positions.size() * 6);
    // There must be at least as many normals as positions, since both are read with the same
    // index.
    for (size_t i = 0; i < m.positions.size(); ++i)
        for (float f : {m.positions[i].x, m.positions[i].y, m.positions[i].z, m.normals[i].x,
                        m.normals[i].y, m.normals[i].z})
            v.push_back(f);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &ebo_);
    // The vertex array remembers this binding, so it must be bound by now, and draw() need not
    // bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // Each vertex takes 24 bytes, with the normal 12 bytes in.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    count_ = static_cast<GLsizei>(m.indices.size());
}

void GpuMesh::draw() const {
    // Covers a mesh that is empty, never uploaded or moved from. Otherwise the vertex array stays
    // bound afterwards.
    if (!count_) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::release() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    // Cleared so that a second release does nothing.
    vao_ = vbo_ = ebo_ = 0;
    count_ = 0;
}

} // namespace outpost::render
