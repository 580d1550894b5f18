#pragma once
#include <vector>

#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// An ordered list of points that agents patrol back and forth.
class WaypointRoute : public Component {
public:
    std::vector<Ref<Transform>> waypoints;

    // Index of `t` in `waypoints`, or -1.
    int index_of(const Transform* t) const;

    static void describe(Describe<WaypointRoute>& d);
};

} // namespace outpost
