/*
 * Turns loose triangles into a searchable Detour mesh of one tile. build rasterises them into
 * cells with Recast, shrinks the walkable area by the agent's radius, traces it into polygons and
 * hands these to Detour; each stage feeds on the one before, so their order is fixed. A stage that
 * fails sets err and returns null. nearest then searches with the query and filter that build has
 * set up.
 */
#include "platform/nav/nav_mesh.h"

#include <cmath>
#include <cstdio>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_settings.h"

namespace outpost {
namespace {

// Keeps Recast's first error for the caller.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string error;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Later errors are ignored, since they tend to follow from the first.
        if (category == RC_LOG_ERROR && error.empty()) error.assign(msg, static_cast<size_t>(len));
    }
};

// Deleter with the matching Recast free function built into its type, so an early return in build
// releases the work data.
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

// Beyond this many cells a single tile would take too much memory on a phone.
constexpr long long kMaxCells = 4096LL * 4096LL;
constexpr int kMaxNodes = 2048;
constexpr unsigned short kWalkFlag = 1;

} // namespace

NavMesh::~NavMesh() {
    // The query points into the mesh, so it goes first; both frees accept null, which a build cut
    // short by a failed allocation relies on.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

int NavMesh::polygon_count() const {
    const dtNavMesh* m = mesh_;
    // build makes a single tile, so tile 0 holds all polygons; an unused tile has no header.
    const dtMeshTile* tile = m->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

bool NavMesh::nearest(glm::vec3 p, glm::vec3 half_extents, glm::vec3& out, dtPolyRef* ref) const {
    dtPolyRef found = 0;
    float pt[3];
    // Detour can report success for a box without polygons and leave found at 0, so both are
    // checked; out and ref stay untouched on failure.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &half_extents.x, &filter_, &found, pt)) ||
        !found)
        return false;
    out = {pt[0], pt[1], pt[2]};
    if (ref) *ref = found;
    return true;
}

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geo, const NavSettings& s,
                                        std::string& err) {
    const int nverts = static_cast<int>(geo.verts.size() / 3);
    const int ntris = static_cast<int>(geo.tris.size() / 3);
    if (!geo.has_ground()) {
        err = "no walkable geometry";
        return nullptr;
    }
    BuildContext ctx;
    rcConfig cfg{};
    cfg.cs = s.resolved_cell_size();
    cfg.ch = s.resolved_cell_height();
    cfg.walkableSlopeAngle = s.max_slope;
    // Rounded against the agent: with cells 0.2 high and 0.25 wide, a height of 1.7 takes 9 cells,
    // a climb of 0.5 only 2, and a radius of 0.3 takes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.max_climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas count cells: at a width of 0.25, an isolated patch under 64 cells, or 4 square metres,
    // is dropped.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(geo.verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Widened before multiplying, as 100000 x 50000 cells would overflow an int, and checked
    // before the height field is allocated.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells || cfg.width <= 0 ||
        cfg.height <= 0) {
        char msg[160];
        std::snprintf(msg, sizeof msg,
                      "the walkable geometry spans %d x %d cells of %g m; raise cell_size",
                      cfg.width, cfg.height, static_cast<double>(cfg.cs));
        err = msg;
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
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.verts.data(), nverts, geo.tris.data(),
                            ntris, areas.data());
    // Runs after the slope test, which looks only at steepness and would leave the flat top of an
    // obstacle marked as ground.
    for (int i = 0; i < ntris; ++i)
        if (!geo.walkable[static_cast<size_t>(i)]) areas[static_cast<size_t>(i)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, geo.verts.data(), nverts, geo.tris.data(), areas.data(), ntris,
                              *solid, cfg.walkableClimb)) {
        err = "rasterising failed: " + ctx.error;
        return nullptr;
    }
    // Comes first because it can turn spans walkable, which the two filters after it must still be
    // able to reject.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Compact chf(rcAllocCompactHeightfield());
    // Erosion has to precede the distance field and the regions, which are built from what remains
    // walkable.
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
    // Recast does not treat an empty result as an error, so it is caught here with a message of
    // its own.
    if (pmesh->npolys == 0) {
        err = "the walkable surfaces are too small or too low for the agent (radius " +
              std::to_string(s.agent_radius) + ", height " + std::to_string(s.agent_height) + ")";
        return nullptr;
    }
    Detail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh)) {
        err = "building the detail mesh failed: " + ctx.error;
        return nullptr;
    }
    // Recast leaves the flags at zero, and the query filter accepts only polygons that carry
    // kWalkFlag.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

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
    // Detour takes these in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agent_height;
    params.walkableRadius = s.agent_radius;
    params.walkableClimb = s.max_climb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // A raw buffer until the mesh takes it over, so the failure paths before that must free it by
    // hand.
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        err = "the mesh has too many vertices for one tile";
        return nullptr;
    }
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->mesh_ = dtAllocNavMesh();
    nav->query_ = dtAllocNavMeshQuery();
    if (!nav->mesh_ || !nav->query_) {
        dtFree(data);
        err = "out of memory for the navigation mesh";
        return nullptr;
    }
    if (dtStatusFailed(nav->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        err = "Detour refused the mesh data";
        return nullptr;
    }
    // The mesh owns data by now, through DT_TILE_FREE_DATA, so this failure must not free it
    // again.
    if (dtStatusFailed(nav->query_->init(nav->mesh_, kMaxNodes))) {
        err = "out of memory for the mesh query";
        return nullptr;
    }
    nav->filter_.setIncludeFlags(kWalkFlag);
    nav->filter_.setExcludeFlags(0);
    return nav;
}

} // namespace outpost
