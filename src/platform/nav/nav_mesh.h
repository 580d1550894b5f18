#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace outpost {

struct NavGeometry;
struct NavSettings;

// A polygon of the mesh as the back end numbers it; 0 is none.
using NavPolyRef = uint64_t;

// A navigation mesh built from static geometry as one tile, with the query and the polygon
// filter that go with it. What builds and searches it (natively the system's library, in the
// browser its WebAssembly build) lives in a back end folder beside this file.
class NavMesh {
public:
    // Null with `err` set when the geometry gives no walkable polygon or the build fails.
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavSettings& settings,
                                          std::string& err);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    int polygon_count() const;

    // The nearest point on the mesh within a box of `half_extents` around `p`.
    bool nearest(glm::vec3 p, glm::vec3 half_extents, glm::vec3& out,
                 NavPolyRef* ref = nullptr) const;
    // Height of polygon `ref` under or over `p`'s x and z.
    bool poly_height(NavPolyRef ref, glm::vec3 p, float& height) const;
    // The corners of the shortest walk from `from` on polygon `from_ref` to `to` on `to_ref`,
    // the start first, over at most `max_polys` polygons and `max_corners` corners. A walk
    // that stops short of `to_ref` fails, unless `partial`: it then ends at the point of its
    // last polygon nearest to `to`. `out` is cleared first and keeps its capacity.
    bool corners(NavPolyRef from_ref, NavPolyRef to_ref, glm::vec3 from, glm::vec3 to, bool partial,
                 int max_polys, int max_corners, std::vector<glm::vec3>& out) const;

    // The back end's own state; only its folder knows what it holds.
    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace outpost
