#pragma once
#include "platform/nav/nav_mesh.h"

namespace outpost {

// The browser back end's mesh: a handle of the bridge.
struct NavMesh::Impl {
    int handle = 0;
    ~Impl();
};

} // namespace outpost
