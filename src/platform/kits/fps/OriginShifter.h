#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Moves the world back toward the origin when the player has gone far, keeping floats
// precise.
class OriginShifter : public Component {
public:
    float lastRecenterTime = 0; // game time of the last shift

    static void describe(Describe<OriginShifter>& d);
};

} // namespace outpost
