#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Moves the world back toward the origin when the player (its object) has gone far, so
// that positions stay precise in single-precision floats: every root object is shifted so
// that the player stands over the origin again, and the navigation mesh is built anew
// where the level now is. The camera rig reads the time of the last shift.
class OriginShifter : public Component {
public:
    float lastRecenterTime = 0; // game time of the last shift
    float threshold = 1000;     // metres from the origin, across the ground, that trigger it

    void on_frame() override;

    static void describe(Describe<OriginShifter>& d);
};

} // namespace outpost
