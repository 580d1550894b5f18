#include "bot/NavPath.h"

#include <DetourNavMeshQuery.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_world.h"

namespace outpost::bot {

bool walk_corners(NavWorld& nav, glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) {
    corners.clear();
    NavMesh* mesh = nav.mesh();
    if (!mesh) return false;
    const NavSettings& s = nav.settings();
    glm::vec3 ext(s.agent_radius * 4, s.agent_height, s.agent_radius * 4);
    dtPolyRef a = 0, b = 0;
    glm::vec3 pa, pb;
    if (!mesh->nearest(from, ext, pa, &a) || !mesh->nearest(to, ext * 3.0f, pb, &b)) return false;
    constexpr int kMaxPolys = 256;
    constexpr int kMaxCorners = 64;
    dtPolyRef polys[kMaxPolys];
    int n = 0;
    dtNavMeshQuery& q = mesh->query();
    if (dtStatusFailed(q.findPath(a, b, &pa.x, &pb.x, &mesh->filter(), polys, &n, kMaxPolys)) ||
        n == 0)
        return false;
    glm::vec3 end = pb;
    // A walk that stops short ends at the point of its last polygon nearest the goal.
    if (polys[n - 1] != b) q.closestPointOnPoly(polys[n - 1], &pb.x, &end.x, nullptr);
    float pts[kMaxCorners * 3];
    int np = 0;
    if (dtStatusFailed(
            q.findStraightPath(&pa.x, &end.x, polys, n, pts, nullptr, nullptr, &np, kMaxCorners)) ||
        np == 0)
        return false;
    for (int i = 0; i < np; ++i) corners.push_back(glm::make_vec3(&pts[i * 3]));
    return true;
}

} // namespace outpost::bot
