#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// The root of an interface; switching the component off hides everything under it.
class Canvas : public Component {
public:
    glm::vec2 reference_size{1280, 720};
    int sort_order = 0;

    static void describe(Describe<Canvas>& d);
};

} // namespace outpost
