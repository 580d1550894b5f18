/*
 * Snaps both ends of a walk to the navigation mesh and asks the mesh for the corners between them.
 */
#include "bot/NavPath.h"

#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_world.h"

namespace outpost::bot {

bool walk_corners(NavWorld& nav, glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) {
    corners.clear();
    NavMesh* mesh = nav.mesh();
    if (!mesh) return false;
    const NavSettings& s = nav.settings();
    glm::vec3 ext(s.agent_radius * 4, s.agent_height, s.agent_radius * 4);
    NavPolyRef a = 0, b = 0;
    glm::vec3 pa, pb;
    // The goal is sought in a box three times larger than the start's, so it may lie farther off
    // the mesh.
    if (!mesh->nearest(from, ext, pa, &a) || !mesh->nearest(to, ext * 3.0f, pb, &b)) return false;
    constexpr int kMaxPolys = 256;
    constexpr int kMaxCorners = 64;
    return mesh->corners(a, b, pa, pb, true, kMaxPolys, kMaxCorners, corners);
}

} // namespace outpost::bot
