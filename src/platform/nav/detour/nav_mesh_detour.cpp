// The native back end: Debian's Recast builds the mesh, its Detour searches it.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>

#include "platform/nav/detour/detour_mesh.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_settings.h"
#include "platform/nav/nav_tuning.h"

namespace outpost {
namespace {

// Keeps Recast's first error for the caller.
class BuildContext : public rcContext {
public:
    // Logging stays on, since doLog receives errors through it; timing is switched off.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string error;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Later errors are often consequences of the first, so just that one is kept. The length
        // is passed on, so the copy does not depend on a terminator.
        if (category == RC_LOG_ERROR && error.empty()) error.assign(msg, static_cast<size_t>(len));
    }
};

// Deleter with the free function as a template argument: it holds no state, and each Recast object
// is released on whichever return leaves build().
template <class T, void (*Free)(T*)>
struct RcFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcFree<rcHeightfield, rcFreeHeightField>>;
using Compact =
    std::unique_ptr<rcCompactHeightfield, RcFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RcFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcFree<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, RcFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

} // namespace

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

// build() makes a single-tile mesh, so tile 0 holds all the polygons.
int NavMesh::polygon_count() const {
    const dtNavMesh* m = impl_->mesh;
    const dtMeshTile* tile = m->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

// A search that finds nothing still succeeds in Detour and reports polygon 0, hence the second
// test. `out` and `ref` are left as they were on failure.
bool NavMesh::nearest(glm::vec3 p, glm::vec3 half_extents, glm::vec3& out, NavPolyRef* ref) const {
    dtPolyRef found = 0;
    float pt[3];
    if (dtStatusFailed(
            impl_->query->findNearestPoly(&p.x, &half_extents.x, &impl_->filter, &found, pt)) ||
        !found)
        return false;
    out = {pt[0], pt[1], pt[2]};
    if (ref) *ref = found;
    return true;
}

// Fails when `p` lies outside the polygon seen from above; the y of `p` does not choose the
// height.
bool NavMesh::poly_height(NavPolyRef ref, glm::vec3 p, float& height) const {
    return dtStatusSucceed(impl_->query->getPolyHeight(static_cast<dtPolyRef>(ref), &p.x, &height));
}

// Works in two passes: findPath gives the chain of polygons, then findStraightPath pulls a taut
// line through it and yields the corners. `out` is cleared at the start and filled at the very
// end, so it is empty after a failure.
bool NavMesh::corners(NavPolyRef from_ref, NavPolyRef to_ref, glm::vec3 from, glm::vec3 to,
                      bool partial, int max_polys, int max_corners,
                      std::vector<glm::vec3>& out) const {
    out.clear();
    constexpr int kMax = 256;
    // The limits are held to the fixed stack buffers: a request for 1000 becomes 256, and 0 or
    // less becomes 1.
    max_polys = std::clamp(max_polys, 1, kMax);
    max_corners = std::clamp(max_corners, 1, kMax);
    const dtPolyRef a = static_cast<dtPolyRef>(from_ref), b = static_cast<dtPolyRef>(to_ref);
    dtPolyRef polys[kMax];
    int n = 0;
    dtNavMeshQuery& q = *impl_->query;
    if (dtStatusFailed(q.findPath(a, b, &from.x, &to.x, &impl_->filter, polys, &n, max_polys)) ||
        n == 0)
        return false;
    glm::vec3 end = to;
    // Detour also reports success for a path that stops short, at the reachable polygon nearest
    // the goal or where the buffer ran out. The last polygon tells: if it is not the goal's, the
    // end is moved onto it, so that the corners stay on the mesh.
    if (polys[n - 1] != b) {
        if (!partial) return false;
        q.closestPointOnPoly(polys[n - 1], &to.x, &end.x, nullptr);
    }
    float pts[kMax * 3];
    int np = 0;
    if (dtStatusFailed(q.findStraightPath(&from.x, &end.x, polys, n, pts, nullptr, nullptr, &np,
                                          max_corners)) ||
        np == 0)
        return false;
    for (int i = 0; i < np; ++i) out.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
    return true;
}

// Runs Recast's stages in order, triangles to height field, regions, contours, polygons and detail
// heights, then packs the result into one Detour tile. Each stage reads the one before, so the
// first failure ends the build with nullptr and a reason in `err`.
std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geo, const NavSettings& s,
                                        std::string& err) {
    const int nverts = static_cast<int>(geo.verts.size() / 3);
    const int ntris = static_cast<int>(geo.tris.size() / 3);
    if (!geo.has_ground()) {
        err = "no walkable geometry";
        return nullptr;
    }
    BuildContext ctx;
    const NavBuildTuning t = nav_build_tuning(s);
    // Detour's tile format has a fixed number of vertices per polygon; a different tuning value
    // stops compilation here.
    static_assert(NavBuildTuning{}.max_verts_per_poly == DT_VERTS_PER_POLYGON);
    rcConfig cfg{};
    cfg.cs = t.cell_size;
    cfg.ch = t.cell_height;
    cfg.walkableSlopeAngle = t.walkable_slope;
    cfg.walkableHeight = t.walkable_height;
    cfg.walkableClimb = t.walkable_climb;
    cfg.walkableRadius = t.walkable_radius;
    cfg.maxEdgeLen = t.max_edge_length;
    cfg.maxSimplificationError = t.max_simplification_error;
    cfg.minRegionArea = t.min_region_area;
    cfg.mergeRegionArea = t.merge_region_area;
    cfg.maxVertsPerPoly = t.max_verts_per_poly;
    cfg.detailSampleDist = t.detail_sample_distance;
    cfg.detailSampleMaxError = t.detail_sample_max_error;
    rcCalcBounds(geo.verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Checked before the grid is allocated. The product is taken in 64 bits: 50000 by 50000 cells
    // is 2.5 billion, more than an int holds.
    if (static_cast<long long>(cfg.width) * cfg.height > kNavMaxCells || cfg.width <= 0 ||
        cfg.height <= 0) {
        err = nav_too_many_cells(cfg.width, cfg.height, cfg.cs);
        return nullptr;
    }

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        err = "out of memory for the height field";
        return nullptr;
    }
    // Obstacle triangles stay at the null area: they fill space without being ground.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    // Marks triangles by slope alone, so the flat top of an obstacle counts as walkable until the
    // loop below puts it back to null. The loop must therefore come second.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.verts.data(), nverts, geo.tris.data(),
                            ntris, areas.data());
    for (int i = 0; i < ntris; ++i)
        if (!geo.walkable[static_cast<size_t>(i)]) areas[static_cast<size_t>(i)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, geo.verts.data(), nverts, geo.tris.data(), areas.data(), ntris,
                              *solid, cfg.walkableClimb)) {
        err = "rasterising failed: " + ctx.error;
        return nullptr;
    }
    // The first filter can make spans walkable again, such as a low kerb beside ground, so it runs
    // before the two that take away ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Compact chf(rcAllocCompactHeightfield());
    // The order matters: eroding by the agent's radius first keeps the agent's centre clear of
    // walls, and regions grow from the distance field, which must exist by then.
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        err = "building regions failed: " + ctx.error;
        return nullptr;
    }
    Contours cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        err = "building contours failed: " + ctx.error;
        return nullptr;
    }
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        err = "building polygons failed: " + ctx.error;
        return nullptr;
    }
    // Geometry can pass the earlier ground check and still leave nothing, for instance when every
    // surface is too narrow to survive the erosion.
    if (pmesh->npolys == 0) {
        err = nav_no_polygons(s);
        return nullptr;
    }
    Detail dmesh(rcAllocPolyMeshDetail());
    // Samples the compact height field again, because the flat polygons alone would stray from
    // uneven ground.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh)) {
        err = "building the detail mesh failed: " + ctx.error;
        return nullptr;
    }
    // Searches select polygons by flag, not by area. Recast leaves the flags at zero, so without
    // this step the filter set at the end would match nothing.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These are taken from the settings in world units; the values of the same name in `cfg` count
    // cells and would be wrong here.
    params.walkableHeight = s.agent_height;
    params.walkableRadius = s.agent_radius;
    params.walkableClimb = s.max_climb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding-volume tree lets nearest-polygon queries skip most of the tile rather than test
    // each polygon.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        err = "the mesh has too many vertices for one tile";
        return nullptr;
    }
    auto impl = std::make_unique<NavMesh::Impl>();
    impl->mesh = dtAllocNavMesh();
    impl->query = dtAllocNavMeshQuery();
    if (!impl->mesh || !impl->query) {
        // dtCreateNavMeshData allocated this buffer and no mesh has taken it over, so it is
        // released by hand; `impl` frees the other two.
        dtFree(data);
        err = "out of memory for the navigation mesh";
        return nullptr;
    }
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds. Until then it still
    // belongs to this function, hence the dtFree on failure.
    if (dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        err = "Detour refused the mesh data";
        return nullptr;
    }
    // No dtFree here: the mesh owns the buffer by now, and freeing it again would release it
    // twice. The query keeps a pointer to the mesh, so the two live together in Impl.
    if (dtStatusFailed(impl->query->init(impl->mesh, kNavMaxNodes))) {
        err = "out of memory for the mesh query";
        return nullptr;
    }
    // A polygon passes when it has an included flag and no excluded one, so those left at flag 0
    // are never entered.
    impl->filter.setIncludeFlags(kNavWalkFlag);
    impl->filter.setExcludeFlags(0);
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

} // namespace outpost
