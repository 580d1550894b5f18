/*
 * Owns the vertex array and buffers of one indexed mesh, which can be moved but not copied, as two
 * owners would delete the same GL names.
 */
#pragma once
#include <cstdint>

#include "platform/render/gl.h"
#include "platform/render/mesh_data.h"

namespace outpost::render {

// Triangles uploaded once: positions and normals at attributes 0 and 1.
class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const MeshData& m) { upload(m); }
    // Needs the GL context to be current still if anything was uploaded.
    ~GpuMesh() { release(); }
    // The members start at zero through their initialisers, so the release inside the assignment
    // finds nothing to free.
    GpuMesh(GpuMesh&& o) noexcept { *this = static_cast<GpuMesh&&>(o); }
    GpuMesh& operator=(GpuMesh&& o) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void upload(const MeshData& m);
    void draw() const;
    GLsizei count() const { return count_; }

private:
    void release();
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

} // namespace outpost::render
