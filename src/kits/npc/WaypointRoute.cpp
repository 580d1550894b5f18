/*
 * Finds a point's place in a patrol route by comparing pointers, a repeated point giving its first
 * index, and describes the list.
 */
#include "kits/npc/WaypointRoute.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

int WaypointRoute::index_of(const Transform* t) const {
    if (!t) return -1;
    for (size_t i = 0; i < waypoints.size(); ++i)
        if (waypoints[i].get() == t) return static_cast<int>(i);
    return -1;
}

void WaypointRoute::describe(Describe<WaypointRoute>& d) {
    d.field("waypoints", &WaypointRoute::waypoints);
}

} // namespace outpost
