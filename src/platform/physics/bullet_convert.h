/*
 * Converts by named component, because glm's quaternion constructor takes w first while Bullet's
 * takes it last.
 */
#pragma once
#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace outpost {

inline btVector3 to_bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

} // namespace outpost
