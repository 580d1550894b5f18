#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/ui/rect.h"

namespace outpost {

template <class T>
class Describe;

// Where a point of the minimap camera's view lands inside the map's root rectangle.
// Stateless; a component type only so that the console can reach the operation by name.
class MiniMapMath : public Component {
public:
    // viewPoint: x and y from 0 to 1 across the view, z ignored. The result is in interface
    // units from the rectangle's centre, z = 0, in single precision and never clamped: a
    // point outside the view lands outside the rectangle.
    static glm::vec3 CalculateMiniMapPosition(glm::vec3 viewPoint, const Rect& maxAnchor);

    static void describe(Describe<MiniMapMath>& d);
};

} // namespace outpost
