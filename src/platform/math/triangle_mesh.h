#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace outpost {

// Whether `vertices` and `triangles` (three vertex indices each) make a mesh that can be
// built: at least one triangle, finite points, every index in range. The reason when not.
bool check_triangle_mesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                         std::string& err);

} // namespace outpost
