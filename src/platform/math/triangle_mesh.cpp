/*
 * Checks a mesh in three stages and stops at the first fault, writing a message that names it; err
 * is left alone on success.
 */
#include "platform/math/triangle_mesh.h"

#include <cmath>

namespace outpost {

bool check_triangle_mesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                         std::string& err) {
    if (triangles.empty() || triangles.size() % 3 != 0) {
        err = "triangles must hold three vertex indices per triangle (it holds " +
              std::to_string(triangles.size()) + ")";
        return false;
    }
    for (size_t i = 0; i < vertices.size(); ++i)
        if (!std::isfinite(vertices[i].x + vertices[i].y + vertices[i].z)) {
            err = "vertex " + std::to_string(i) + " is not a finite point";
            return false;
        }
    // The sign is tested first because a negative int cast to size_t becomes huge. With 4
    // vertices, 3 passes and 4 fails; with no vertices every index fails.
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size()) {
            err = "triangle index " + std::to_string(triangles[i]) + " (entry " +
                  std::to_string(i) + ") is out of range for " + std::to_string(vertices.size()) +
                  " vertices";
            return false;
        }
    return true;
}

} // namespace outpost
