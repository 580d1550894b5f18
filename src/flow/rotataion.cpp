/*
 * Copies the target's local position in on_frame, so the two line up in the world only if their
 * parents do.
 */
#include "flow/rotataion.h"

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

void rotataion::on_frame() {
    if (SceneObject* t = target.get())
        transform().set_local_position(t->transform().local_position());
}

void rotataion::describe(Describe<rotataion>& d) {
    d.field("target", &rotataion::target);
}

} // namespace outpost
