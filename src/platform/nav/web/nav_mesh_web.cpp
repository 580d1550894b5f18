// The browser back end: the navigation library's WebAssembly build, through the bridge.
#include <algorithm>

#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_settings.h"
#include "platform/nav/nav_tuning.h"
#include "platform/nav/web/nav_bridge.h"
#include "platform/nav/web/web_mesh.h"

namespace outpost {

// A default Impl has handle 0 and frees nothing; a built mesh gives its handle back to the bridge
// here.
NavMesh::Impl::~Impl() {
    if (handle > 0) outpost_nav_free_mesh(handle);
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Needs the complete Impl from web_mesh.h, since destroying impl_ deletes it.
NavMesh::~NavMesh() = default;

// Packs the geometry and tuning into flat arrays, runs the whole build in one bridge call and
// turns its result into a mesh or a message. On a null return `err` holds the reason, which
// NavWorld logs.
std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geo, const NavSettings& s,
                                        std::string& err) {
    // NavWorld skips the build without ground; this covers callers that do not look first.
    if (!geo.has_ground()) {
        err = "no walkable geometry";
        return nullptr;
    }
    const NavBuildTuning t = nav_build_tuning(s);
    // In the order nav_bridge.js reads them.
    const float tuning[18] = {t.cell_size,
                              t.cell_height,
                              t.walkable_slope,
                              static_cast<float>(t.walkable_height),
                              static_cast<float>(t.walkable_climb),
                              static_cast<float>(t.walkable_radius),
                              static_cast<float>(t.max_edge_length),
                              t.max_simplification_error,
                              static_cast<float>(t.min_region_area),
                              static_cast<float>(t.merge_region_area),
                              static_cast<float>(t.max_verts_per_poly),
                              t.detail_sample_distance,
                              t.detail_sample_max_error,
                              static_cast<float>(kNavWalkFlag),
                              s.agent_height,
                              s.agent_radius,
                              s.max_climb,
                              static_cast<float>(kNavMaxNodes)};
    // The grid's width and height come back through this, for the message about too many cells.
    int cells[2] = {0, 0};
    // Zero filled, so it is a valid empty string even if the bridge writes nothing.
    char msg[256] = {};
    int h =
        outpost_nav_build(geo.verts.data(), static_cast<int>(geo.verts.size() / 3), geo.tris.data(),
                          static_cast<int>(geo.tris.size() / 3), geo.walkable.data(), tuning,
                          static_cast<double>(kNavMaxCells), cells, msg, sizeof msg);
    // A positive result is a handle. The codes -1 and -2 get the shared wording from nav_tuning,
    // and any other result of 0 or less passes on the bridge's own text.
    if (h == -1) {
        err = nav_too_many_cells(cells[0], cells[1], t.cell_size);
        return nullptr;
    }
    if (h == -2) {
        err = nav_no_polygons(s);
        return nullptr;
    }
    if (h <= 0) {
        err = msg;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->handle = h;
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

int NavMesh::polygon_count() const {
    return outpost_nav_polygon_count(impl_->handle);
}

bool NavMesh::nearest(glm::vec3 p, glm::vec3 half_extents, glm::vec3& out, NavPolyRef* ref) const {
    // The bridge writes a 32-bit reference, so it goes to a local of exactly that width and is
    // converted afterwards. `out` and `ref` change only on success, so a miss leaves the caller's
    // values alone.
    uint32_t found = 0;
    glm::vec3 pt;
    if (!outpost_nav_nearest(impl_->handle, &p.x, &half_extents.x, &pt.x, &found)) return false;
    out = pt;
    if (ref) *ref = found;
    return true;
}

bool NavMesh::poly_height(NavPolyRef ref, glm::vec3 p, float& height) const {
    return outpost_nav_poly_height(impl_->handle, static_cast<uint32_t>(ref), &p.x, &height) != 0;
}

bool NavMesh::corners(NavPolyRef from_ref, NavPolyRef to_ref, glm::vec3 from, glm::vec3 to,
                      bool partial, int max_polys, int max_corners,
                      std::vector<glm::vec3>& out) const {
    out.clear();
    constexpr int kMax = 256;
    // The clamp keeps the bridge's output inside `pts`: 256 corners fill its 768 floats, and a
    // larger request would run past the end.
    max_polys = std::clamp(max_polys, 1, kMax);
    max_corners = std::clamp(max_corners, 1, kMax);
    float pts[kMax * 3];
    int n = outpost_nav_corners(impl_->handle, static_cast<uint32_t>(from_ref),
                                static_cast<uint32_t>(to_ref), &from.x, &to.x, partial ? 1 : 0,
                                max_polys, max_corners, pts);
    // `out` was cleared above, so a failed search leaves it empty rather than holding an earlier
    // path.
    if (n <= 0) return false;
    for (int i = 0; i < n; ++i) out.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
    return true;
}

} // namespace outpost
