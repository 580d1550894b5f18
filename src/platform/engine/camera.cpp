#include "platform/engine/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/transform.h"

namespace outpost {

glm::vec3 Camera::world_to_viewport(glm::vec3 p) const {
    glm::vec3 local = transform().inverse_transform_point(p);
    // Undo the object's scale: a camera measures in world units.
    local *= transform().lossy_scale();
    float z = local.z;
    float half_h, half_w;
    if (orthographic) {
        half_h = orthographic_size;
        half_w = half_h * aspect;
        return {0.5f + local.x / (2 * half_w), 0.5f + local.y / (2 * half_h), z};
    }
    if (std::fabs(z) < 1e-6f) z = z < 0 ? -1e-6f : 1e-6f;
    half_h = std::tan(glm::radians(field_of_view) * 0.5f) * z;
    half_w = half_h * aspect;
    return {0.5f + local.x / (2 * half_w), 0.5f + local.y / (2 * half_h), local.z};
}

glm::mat4 Camera::view_matrix() const {
    // Our axes are left-handed (x right, y up, z forward); a view matrix is right-handed and
    // looks down -z, so mirror z. Turning round y instead would swap left and right.
    glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
    glm::vec3 p = transform().position();
    glm::mat4 world = glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(transform().rotation());
    return flip * glm::inverse(world);
}

glm::mat4 Camera::projection_matrix() const {
    if (orthographic)
        return glm::ortho(-orthographic_size * aspect, orthographic_size * aspect, -orthographic_size,
                          orthographic_size, near_clip, far_clip);
    return glm::perspective(glm::radians(field_of_view), aspect, near_clip, far_clip);
}

void Camera::describe(Describe<Camera>& d) {
    d.field("field_of_view", &Camera::field_of_view)
        .field("near_clip", &Camera::near_clip)
        .field("far_clip", &Camera::far_clip)
        .field("aspect", &Camera::aspect)
        .field("orthographic", &Camera::orthographic)
        .field("orthographic_size", &Camera::orthographic_size)
        .field("background", &Camera::background)
        .op("world_to_viewport", &Camera::world_to_viewport);
}

} // namespace outpost
