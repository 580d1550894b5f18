#pragma once
#include <glm/glm.hpp>

namespace outpost {

// A shape for a debug drawer to show over the scene: a wire sphere at `from`, or a line
// from `from` to `to`.
struct DebugShape {
    enum class Kind { Sphere, Line };
    Kind kind = Kind::Sphere;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float radius = 0;
    glm::vec4 color{1.0f};
};

namespace debug_color {
inline constexpr glm::vec4 red{1, 0, 0, 1};
inline constexpr glm::vec4 green{0, 1, 0, 1};
inline constexpr glm::vec4 yellow{1, 0.92f, 0.016f, 1};
} // namespace debug_color

} // namespace outpost
