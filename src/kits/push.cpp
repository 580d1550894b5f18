#include "kits/push.h"

#include "platform/engine/scene_object.h"
#include "platform/nav/character_motor.h"
#include "platform/nav/nav_agent.h"

namespace outpost {

void push_body(SceneObject& hit, glm::vec3 offset) {
    offset.y = 0; // bodies are pushed along the ground
    if (glm::length(offset) < 1e-6f) return;
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        SceneObject& o = t->object();
        if (CharacterMotor* m = o.get_component<CharacterMotor>()) {
            m->move(offset);
            return;
        }
        if (o.get_component<NavAgent>()) {
            // Moving an agent's transform places it there; the crowd keeps it on the mesh.
            t->translate(offset);
            return;
        }
    }
}

} // namespace outpost
