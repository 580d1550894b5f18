#pragma once
#include <vector>

#include "platform/frontend/minimap_marks.h"

namespace outpost {

// Every enabled MinimapView whose map rectangle is laid out and whose camera exists. An
// icon's mark sits where the view placed it (`mapPosition`, interface units from the map's
// centre, y up) and is left out when its centre falls outside the map. A MinimapSource.
std::vector<MinimapPicture> minimap_pictures(const World& world, const UiLayout& ui);

} // namespace outpost
