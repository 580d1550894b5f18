#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Marks its object on the minimap. The view writes where the icon sits on the map while it
// is shown; a renderer draws the shown icons there.
class MinimapIcon : public Component {
public:
    bool shown = true;
    Ref<SceneObject> icon;       // an interface object standing for it, if any
    glm::vec2 mapPosition{0.0f}; // interface units from the map's centre

    void Hide();
    void Show();

    static void describe(Describe<MinimapIcon>& d);
};

} // namespace outpost
