#pragma once
#include <btBulletCollisionCommon.h>

#include "platform/engine/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/query_filter.h"

namespace outpost {

// The test every query applies to a candidate before Bullet looks at its shape. The layer
// is read from the object at this moment, so a layer change counts at once.
struct QueryAccept {
    const QueryFilter& filter;

    bool operator()(const btCollisionObject* o) const {
        const Collider* c = static_cast<const Collider*>(o->getUserPointer());
        if (!c || !filter.layers.contains(c->object().layer())) return false;
        if (c->trigger && !filter.hit_triggers) return false;
        if (filter.source && (c == filter.source || filter.source->ignores(*c))) return false;
        return true;
    }
};

} // namespace outpost
