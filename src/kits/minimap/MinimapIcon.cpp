/*
 * Switches a minimap marker on and off, keeping its flag and its optional interface object in
 * step.
 */
#include "kits/minimap/MinimapIcon.h"

#include "platform/engine/reflect/describe.h"
#include "platform/engine/scene_object.h"

namespace outpost {

// The flag alone makes the view and the drawn marks skip this icon; writing `shown` directly would
// leave the interface object as it was.
void MinimapIcon::Hide() {
    shown = false;
    if (SceneObject* o = icon.get()) o->set_active(false);
}

void MinimapIcon::Show() {
    shown = true;
    if (SceneObject* o = icon.get()) o->set_active(true);
}

void MinimapIcon::describe(Describe<MinimapIcon>& d) {
    d.field("shown", &MinimapIcon::shown)
        .field("icon", &MinimapIcon::icon)
        .field("mapPosition", &MinimapIcon::mapPosition)
        .field("color", &MinimapIcon::color)
        .field("size", &MinimapIcon::size)
        .op("Hide", &MinimapIcon::Hide)
        .op("Show", &MinimapIcon::Show);
}

} // namespace outpost
