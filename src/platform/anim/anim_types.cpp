/*
 * Adds both component types of this layer to the shared registry, each under its own class name.
 */
#include "platform/anim/anim_types.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_anim_types() {
    Registry& r = registry();
    r.add<ClipPlayer>("ClipPlayer");
    r.add<Animator>("Animator");
}

} // namespace outpost
