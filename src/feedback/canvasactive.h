#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// The hit-marker component on the top of a soldier's hierarchy: the player's weapon leaves
// a pending head or body hit here.
class canvasactive : public Component {
public:
    bool Headshot = false;
    bool Bodyshot = false;

    static void describe(Describe<canvasactive>& d);
};

} // namespace outpost
