#pragma once
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace outpost {

// Shows or hides an object a scene may leave unset or that may be gone already.
inline void set_active(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* p = o.get()) p->set_active(on);
}

// The same for entry `i` of a list, when the list has one.
inline void set_active_at(const std::vector<Ref<SceneObject>>& list, int i, bool on) {
    if (i >= 0 && static_cast<size_t>(i) < list.size())
        set_active(list[static_cast<size_t>(i)], on);
}

} // namespace outpost
