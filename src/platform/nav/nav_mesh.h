#pragma once
#include <memory>
#include <string>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/glm.hpp>

namespace outpost {

struct NavGeometry;
struct NavSettings;

// A navigation mesh built with Recast from static geometry, as one Detour tile, with the
// query object and polygon filter that go with it.
class NavMesh {
public:
    // Null with `err` set when the geometry gives no walkable polygon or the build fails.
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavSettings& settings,
                                          std::string& err);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    dtNavMesh& detour() { return *mesh_; }
    const dtNavMeshQuery& query() const { return *query_; }
    dtNavMeshQuery& query() { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }
    int polygon_count() const;

    // The nearest point on the mesh within a box of `half_extents` around `p`.
    bool nearest(glm::vec3 p, glm::vec3 half_extents, glm::vec3& out,
                 dtPolyRef* ref = nullptr) const;

private:
    NavMesh() = default;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
};

} // namespace outpost
