#pragma once
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/ui/rect.h"

namespace outpost {

class MinimapIcon;
template <class T>
class Describe;

// The minimap: a camera looking down on the level, and icons on the map's root rectangle.
// Every frame the followed object's place in the camera's view becomes the player icon's
// position on the map, and so does each shown MinimapIcon's.
class MinimapView : public Component {
public:
    Ref<Camera> mapCamera;
    Ref<Rect> root; // the map's rectangle; none: the Rect on this object
    Ref<Rect> playerIcon;
    Ref<Transform> follow; // none: the object tagged "Player"

    void on_start() override;
    void on_frame() override;

    static void describe(Describe<MinimapView>& d);

private:
    std::vector<MinimapIcon*> icons_; // kept in capacity
};

} // namespace outpost
