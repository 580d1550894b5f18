/*
 * Projects world positions through the map camera each frame and writes the resulting map
 * positions to the player's icon and to the shown markers. Start fills in references left unset,
 * and without a camera or a map rectangle the frame step does nothing.
 */
#include "kits/minimap/MinimapView.h"

#include "kits/game_link.h"
#include "kits/minimap/MinimapIcon.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

void MinimapView::on_start() {
    if (!root) root = get_component<Rect>();
    // Searched once, at start; a player tagged later is not found by this lookup.
    if (!follow)
        if (SceneObject* p = world().find_with_tag("Player")) follow = &p->transform();
}

void MinimapView::on_frame() {
    Camera* cam = mapCamera.get();
    Rect* map = root.get();
    if (!cam || !map) return;
    if (Transform* f = follow.get(); f && playerIcon) {
        playerIcon->anchored_position =
            game_link::minimap_position(cam->world_to_viewport(f->position()), *map);
    }
    // Gathered anew each frame, so markers created or destroyed in play need no registration and
    // no pointer from an earlier frame is used.
    icons_.clear();
    world().find_components(icons_);
    for (MinimapIcon* icon : icons_) {
        if (!icon->shown) continue;
        // Written even for an icon with no interface object, because minimap_pictures places its
        // mark from this value.
        icon->mapPosition =
            game_link::minimap_position(cam->world_to_viewport(icon->transform().position()), *map);
        if (SceneObject* o = icon->icon.get())
            if (Rect* r = o->get_component<Rect>()) r->anchored_position = icon->mapPosition;
    }
}

void MinimapView::describe(Describe<MinimapView>& d) {
    d.field("mapCamera", &MinimapView::mapCamera)
        .field("root", &MinimapView::root)
        .field("playerIcon", &MinimapView::playerIcon)
        .field("follow", &MinimapView::follow);
}

} // namespace outpost
