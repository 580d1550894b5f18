#include "platform/model/first_person_view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace outpost::model {

glm::mat4 first_person_projection(const glm::mat4& p, float fov_degrees) {
    // glm::perspective's terms: [0][0] = f / aspect, [1][1] = f, and the clip planes from
    // [2][2] = -(far + near) / (far - near), [3][2] = -2 far near / (far - near)
    float aspect = p[1][1] / p[0][0];
    float near_clip = p[3][2] / (p[2][2] - 1.0f);
    float far_clip = p[3][2] / (p[2][2] + 1.0f);
    return glm::perspective(glm::radians(fov_degrees), aspect, near_clip, far_clip);
}

glm::vec3 seen_by_camera(const glm::mat4& view, const glm::mat4& p, float fov_degrees,
                         glm::vec3 at) {
    glm::vec4 eye = view * glm::vec4(at, 1.0f);
    float k = first_person_projection(p, fov_degrees)[1][1] / p[1][1];
    eye.x *= k;
    eye.y *= k;
    return glm::vec3(glm::inverse(view) * eye);
}

} // namespace outpost::model
