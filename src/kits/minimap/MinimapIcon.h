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
    // How the window marks it when it has no interface object of its own: a square of
    // `size` interface units.
    glm::vec4 color{0.9f, 0.2f, 0.15f, 1};
    float size = 12;

    void Hide();
    void Show();

    static void describe(Describe<MinimapIcon>& d);
};

} // namespace outpost
