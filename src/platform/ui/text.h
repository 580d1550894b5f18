/*
 * Holds a string to display with its colour and font size, by default white at 24.
 */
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

    static void describe(Describe<Text>& d);
};

} // namespace outpost
