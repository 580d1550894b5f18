/*
 * Finds the object tagged "Player" once at creation, then turns this object toward it in on_frame;
 * without a target it keeps its rotation.
 */
#include "flow/lookat.h"

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

void lookat::on_create() {
    SceneObject* p = world().find_with_tag("Player");
    target = p ? &p->transform() : nullptr;
}

void lookat::on_frame() {
    if (Transform* t = target.get()) transform().look_at(t->position(), glm::vec3(0, 1, 0));
}

void lookat::describe(Describe<lookat>& d) {
    d.field("target", &lookat::target);
}

} // namespace outpost
