/*
 * Builds simple shapes as triangle lists in memory, without touching the GPU. The box and plane
 * are put together from flat quads, the sphere and tube from a grid of shared vertices, and
 * faceted() splits a given mesh so that no two triangles share a vertex. In each, positions and
 * normals grow in step, so one index serves both.
 */
#include "platform/render/mesh_data.h"

#include <cmath>

namespace outpost::render {

namespace {
constexpr float kPi = 3.14159265358979f;

// Corners must run counter-clockwise as seen from the side n points to. Each quad gets its own
// four vertices so that neighbouring faces keep separate normals.
void quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    auto base = static_cast<uint32_t>(m.positions.size());
    for (glm::vec3 p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    // Offset by the vertices already there: a second quad, with base 4, adds 4 5 6 and 4 6 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}
} // namespace

MeshData unit_box() {
    MeshData m;
    const float h = 0.5f;
    // each face: corners counter-clockwise seen from outside
    quad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    quad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    quad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    quad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    quad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

// Both counts must be above zero, as they are divisors. With radius 1 and the centre at the
// origin, a position is also its normal.
MeshData unit_sphere(int segments, int rings) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        float v = kPi * static_cast<float>(r) / static_cast<float>(rings); // from the top down
        // The last column repeats the first at a full turn, so the indices below never have to
        // wrap round.
        for (int s = 0; s <= segments; ++s) {
            float u = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 p{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
            m.positions.push_back(p);
            m.normals.push_back(p);
        }
    }
    auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // With 8 segments a row has 9 vertices, so r 1 and s 2 give a 11, b 20, c 21 and d 12.
            uint32_t a = r * row + s, b = a + row, c = b + 1, d = a + 1;
            for (uint32_t i : {a, d, c, a, c, b}) m.indices.push_back(i);
        }
    return m;
}

// Vertices come in pairs, bottom then top, so segment s starts at 2 * s. The normals are level,
// which shades the side as round.
MeshData unit_tube(int segments) {
    MeshData m;
    for (int s = 0; s <= segments; ++s) {
        float u = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        glm::vec3 n{std::cos(u), 0, std::sin(u)};
        for (float y : {-0.5f, 0.5f}) {
            m.positions.push_back({n.x, y, n.z});
            m.normals.push_back(n);
        }
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        uint32_t a = 2 * s, b = a + 1, c = a + 3, d = a + 2; // bottom, top, next top, next bottom
        for (uint32_t i : {a, b, c, a, c, d}) m.indices.push_back(i);
    }
    return m;
}

MeshData unit_plane() {
    MeshData m;
    const float h = 0.5f;
    quad(m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
    return m;
}

// Indices must be valid for vertices; they are not checked. One or two left over at the end are
// ignored.
MeshData faceted(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles) {
    MeshData m;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        glm::vec3 a = vertices[static_cast<size_t>(triangles[t])];
        glm::vec3 b = vertices[static_cast<size_t>(triangles[t + 1])];
        glm::vec3 c = vertices[static_cast<size_t>(triangles[t + 2])];
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // A triangle without area has no direction, so it gets an upward normal instead of a
        // division by zero.
        n = len > 0 ? n / len : glm::vec3(0, 1, 0);
        for (glm::vec3 p : {a, b, c}) {
            m.indices.push_back(static_cast<uint32_t>(m.positions.size()));
            m.positions.push_back(p);
            m.normals.push_back(n);
        }
    }
    return m;
}

} // namespace outpost::render
