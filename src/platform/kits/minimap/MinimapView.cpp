/*
 * Projects world positions through the map camera and turns the viewport result into positions on
 * the map's rectangle. The followed object and the shown icons go through the same conversion each
 * frame, so they share one scale.
 */
#include "platform/kits/minimap/MinimapView.h"

#include "feedback/MiniMapMath.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/kits/minimap/MinimapIcon.h"

namespace outpost {

void MinimapView::on_start() {
    if (!root) root = get_component<Rect>();
    if (!follow)
        if (SceneObject* p = world().find_with_tag("Player")) follow = &p->transform();
}

void MinimapView::on_frame() {
    Camera* cam = mapCamera.get();
    Rect* map = root.get();
    if (!cam || !map) return;
    // The player's marker is optional: without it or a followed object, the other icons are still
    // placed.
    if (Transform* f = follow.get(); f && playerIcon) {
        glm::vec3 at =
            MiniMapMath::CalculateMiniMapPosition(cam->world_to_viewport(f->position()), *map);
        playerIcon->anchored_position = {at.x, at.y};
    }
    // Gathered anew each frame, so no pointer to an icon destroyed since the last one is used.
    icons_.clear();
    world().find_components(icons_);
    for (MinimapIcon* icon : icons_) {
        if (!icon->shown) continue;
        glm::vec3 at = MiniMapMath::CalculateMiniMapPosition(
            cam->world_to_viewport(icon->transform().position()), *map);
        icon->mapPosition = {at.x, at.y};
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
