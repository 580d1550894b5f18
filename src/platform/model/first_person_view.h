#pragma once
#include <glm/glm.hpp>

namespace outpost::model {

// What the eye holds (a gun in hand, the arms) is drawn with a field of view of its own, at the
// camera's aspect and clip planes, into the front share of the depth buffer: the world reaches
// that share only nearer than the camera's near plane and a little, so held things show in
// front of walls however close the player stands, and among themselves by their own depth.
constexpr float kFirstPersonDepth = 0.03f;

// The camera's perspective projection with another vertical field of view (degrees).
glm::mat4 first_person_projection(const glm::mat4& camera_projection, float fov_degrees);

// The point the camera's own projection shows where a first-person view of `fov_degrees` shows
// `p`, as far from the eye: where a flash at a held gun's muzzle goes to be seen at the muzzle.
glm::vec3 seen_by_camera(const glm::mat4& view, const glm::mat4& camera_projection,
                         float fov_degrees, glm::vec3 p);

} // namespace outpost::model
