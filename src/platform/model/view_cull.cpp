#include "platform/model/view_cull.h"

namespace outpost::model {

ViewPlanes::ViewPlanes(const glm::mat4& m) {
    // each plane is the last row plus or minus one of the others (clip space -w..w)
    glm::vec4 row[4];
    for (int r = 0; r < 4; ++r) row[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
    for (int i = 0; i < 3; ++i) {
        planes[2 * i] = row[3] + row[i];
        planes[2 * i + 1] = row[3] - row[i];
    }
    for (glm::vec4& p : planes) {
        float len = glm::length(glm::vec3(p));
        if (len > 0) p /= len;
    }
}

bool ViewPlanes::may_see(glm::vec4 s) const {
    if (s.w < 0) return true;
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), glm::vec3(s)) + p.w < -s.w) return false;
    return true;
}

} // namespace outpost::model
