#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/nav_mesh.h"

namespace outpost {

// The native back end's mesh: Detour's tile, its query and filter. The crowd of this back
// end and the benchmarks' bare crowd reach them through here.
struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;

    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

} // namespace outpost
