#pragma once
#include <vector>

namespace outpost {

class World;

// Static triangles the navigation mesh is built from, in world space: walkable ground and
// obstacles that only block.
struct NavGeometry {
    std::vector<float> verts;            // x, y, z per vertex
    std::vector<int> tris;               // three vertex indices per triangle
    std::vector<unsigned char> walkable; // per triangle: 1 ground, 0 obstacle

    bool has_ground() const;
};

// Collects the geometry of every enabled, non-trigger collider with a navigation role on an
// active object of the world, whether it came from a scene file or a prefab copy.
void gather_nav_geometry(const World& world, NavGeometry& out);

} // namespace outpost
