#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/frontend/ui_layout.h"

namespace outpost {

class Camera;
class World;

// A square on the minimap standing for a MinimapIcon that has no interface object of its own.
struct MinimapMark {
    PixelBox box; // cut to the map's box
    glm::vec4 color{1.0f};
};

// One minimap as the window draws it: the map camera's view inside the map's box, the marks
// of the shown icons that fall inside it, and the interface objects under the map (the
// player's icon) to draw again over the view.
struct MinimapPicture {
    const Camera* camera = nullptr;
    PixelBox box;
    std::vector<MinimapMark> marks;
    std::vector<const UiItem*> over;
};

// Every enabled MinimapView whose map rectangle is laid out and whose camera exists. An
// icon's mark sits where the view placed it (`mapPosition`, interface units from the map's
// centre, y up) and is left out when its centre falls outside the map.
std::vector<MinimapPicture> minimap_pictures(const World& world, const UiLayout& ui);

PixelBox intersect(const PixelBox& a, const PixelBox& b);

} // namespace outpost
