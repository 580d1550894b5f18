/*
 * Lookup includes inactive objects; a miss returns null and fills `err`, while a hit leaves `err`
 * as it was.
 */
#include "platform/engine/world_value_ctx.h"

#include "platform/engine/world.h"

namespace outpost {

SceneObject* WorldValueCtx::resolve(std::string_view ref, std::string& err) const {
    SceneObject* o = w_.find_any(ref);
    if (!o) err = "no object '" + std::string(ref) + "'";
    return o;
}

} // namespace outpost
