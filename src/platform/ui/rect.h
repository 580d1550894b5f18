#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// A rectangle of the interface: its size added to its anchors and its position relative to
// them, laid out later by the window at a reference resolution.
class Rect : public Component {
public:
    glm::vec2 size{100, 100};
    glm::vec2 anchored_position{0, 0};
    glm::vec2 anchor_min{0.5f, 0.5f};
    glm::vec2 anchor_max{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    // Its own picture reaches out to the window's edges (a screen's backdrop) while what it
    // holds keeps to the safe area.
    bool bleed = false;

    static void describe(Describe<Rect>& d);
};

} // namespace outpost
