#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

class Text : public Component {
public:
    std::string text;
    glm::vec4 color{1, 1, 1, 1};
    float font_size = 24;
    // "display" sets it in the titles' and figures' face; anything else in the body face.
    std::string font;
    float align = 0.5f; // where its lines sit across its box: 0 left, 0.5 centred, 1 right

    static void describe(Describe<Text>& d);
};

} // namespace outpost
