#include "feedback/MiniMapMath.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

glm::vec3 MiniMapMath::CalculateMiniMapPosition(glm::vec3 viewPoint, const Rect& maxAnchor) {
    const float w = maxAnchor.size.x;
    const float h = maxAnchor.size.y;
    const float x = viewPoint.x * w - w * 0.5f;
    const float y = viewPoint.y * h - h * 0.5f;
    return {x, y, 0.0f};
}

namespace {

// The console may name no rectangle ("none"), which the game itself never does. A static
// operation has no world to report to, so a missing rectangle counts as an empty one.
glm::vec3 calculate_by_name(glm::vec3 viewPoint, Ref<Rect> maxAnchor) {
    if (Rect* rect = maxAnchor.get())
        return MiniMapMath::CalculateMiniMapPosition(viewPoint, *rect);
    return {0.0f, 0.0f, 0.0f};
}

} // namespace

void MiniMapMath::describe(Describe<MiniMapMath>& d) {
    d.static_op("CalculateMiniMapPosition", &calculate_by_name);
}

} // namespace outpost
