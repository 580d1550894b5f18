#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace outpost::render {

// Triangles with a normal at each vertex; faces wind counter-clockwise seen from outside,
// in the numbers of world space (right-handed order of the cross product).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<uint32_t> indices;
};

MeshData unit_box();                           // -0.5..0.5 on each axis
MeshData unit_sphere(int segments, int rings); // radius 1
MeshData unit_tube(int segments);              // radius 1 round y, y -0.5..0.5, no ends
MeshData unit_plane();                         // x and z -0.5..0.5 at y 0, facing up
// A given mesh with one normal per face, so its edges stay sharp.
MeshData faceted(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles);

} // namespace outpost::render
