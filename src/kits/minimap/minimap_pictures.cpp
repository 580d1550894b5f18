/*
 * Builds one picture for each usable minimap view: its camera, its box, the square marks of icons
 * and the layout items that descend from the map object. It reads the positions MinimapView has
 * written and changes nothing in the world.
 */
#include "kits/minimap/minimap_pictures.h"

#include <algorithm>

#include "kits/minimap/MinimapIcon.h"
#include "kits/minimap/MinimapView.h"
#include "platform/engine/world.h"

namespace outpost {

std::vector<MinimapPicture> minimap_pictures(const World& world, const UiLayout& ui) {
    std::vector<MinimapPicture> out;
    std::vector<MinimapView*> views;
    world.find_components(views);
    std::vector<MinimapIcon*> icons;
    for (const MinimapView* v : views) {
        const Rect* root = v->root.get();
        const Camera* cam = v->mapCamera.get();
        if (!v->enabled() || !root || !cam) continue;
        const UiItem* map = ui.find(&root->object());
        if (!map || map->box.size.x <= 0 || map->box.size.y <= 0) continue;
        MinimapPicture pic;
        pic.camera = cam;
        pic.box = map->box;
        glm::vec2 centre = map->box.centre();
        if (icons.empty()) world.find_components(icons);
        for (const MinimapIcon* icon : icons) {
            // An icon with an interface object is already placed by the view through that object,
            // so it gets no mark here.
            if (!icon->enabled() || !icon->shown || icon->icon) continue;
            // The icon's y points up and the layout's points down, hence the minus: with centre
            // (100, 100) and scale 2, position (10, 20) lands at (120, 60).
            glm::vec2 at =
                centre + glm::vec2(icon->mapPosition.x, -icon->mapPosition.y) * map->scale;
            if (!map->box.contains(at)) continue;
            glm::vec2 side(std::max(icon->size, 0.0f) * map->scale);
            // A mark that crosses the map's edge is cut to the box; a negative size has become
            // zero and is dropped by the next test.
            PixelBox mark = intersect({at - side * 0.5f, side}, map->box);
            if (mark.size.x > 0 && mark.size.y > 0) pic.marks.push_back({mark, icon->color});
        }
        const SceneObject& map_object = root->object();
        // The picture keeps pointers into `ui`, so it must not outlive that layout or a change to
        // its items.
        for (const UiItem& item : ui.items)
            if (item.object != &map_object &&
                item.object->transform().is_child_of(map_object.transform()))
                pic.over.push_back(&item);
        out.push_back(std::move(pic));
    }
    return out;
}

} // namespace outpost
