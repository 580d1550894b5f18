/*
 * Describes the component's single reference, Enemy, under its own name.
 */
#include "flow/DestroyRagdoll.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void DestroyRagdoll::describe(Describe<DestroyRagdoll>& d) {
    d.field("Enemy", &DestroyRagdoll::Enemy);
}

} // namespace outpost
