#pragma once
#include <functional>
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

// What the game's minimaps look like this frame. The minimap's components are the game's
// (their view calls into it), so the window is handed this by whoever starts it.
using MinimapSource = std::function<std::vector<MinimapPicture>(const World&, const UiLayout&)>;

PixelBox intersect(const PixelBox& a, const PixelBox& b);

} // namespace outpost
