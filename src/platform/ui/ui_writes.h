#pragma once
#include <cstdio>
#include <string_view>

#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/text.h"

namespace outpost {

// What the HUD's and the menu's readouts write, only when it changes: a text every frame
// would be built anew, and a frame of play allocates nothing once it runs.
inline void write_text(const Ref<SceneObject>& o, std::string_view s) {
    if (SceneObject* p = o.get())
        if (Text* t = p->get_component<Text>(); t && t->text != s) t->text.assign(s);
}

inline void write_number(const Ref<SceneObject>& o, long long n) {
    char buf[24];
    int len = std::snprintf(buf, sizeof buf, "%lld", n);
    write_text(o, std::string_view(buf, len > 0 ? static_cast<size_t>(len) : 0));
}

// The child of `o` of that name, none when it has none: a readout's parts, found once.
inline Ref<SceneObject> child_named(SceneObject& o, std::string_view name) {
    for (Transform* t : o.transform().children())
        if (t->object().name() == name) return &t->object();
    return nullptr;
}

inline void show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* p = o.get(); p && p->active_self() != on) p->set_active(on);
}

} // namespace outpost
