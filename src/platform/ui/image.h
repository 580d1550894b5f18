#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// An image of the interface: a sprite, a colour, and how much of it is shown (a bar's fill).
class Image : public Component {
public:
    std::string sprite;
    glm::vec4 color{1, 1, 1, 1};
    float fill = 1; // always within 0..1

    void set_fill(float f);
    static void describe(Describe<Image>& d);
};

} // namespace outpost
