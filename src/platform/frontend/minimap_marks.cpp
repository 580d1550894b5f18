/*
 * Finds the overlap of two pixel boxes; boxes that do not meet give a zero size.
 */
#include "platform/frontend/minimap_marks.h"

#include <algorithm>

namespace outpost {

PixelBox intersect(const PixelBox& a, const PixelBox& b) {
    glm::vec2 p0 = glm::max(a.pos, b.pos);
    glm::vec2 p1 = glm::min(a.pos + a.size, b.pos + b.size);
    return {p0, glm::max(p1 - p0, glm::vec2(0))};
}

} // namespace outpost
