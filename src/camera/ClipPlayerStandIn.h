#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Holds the place of the platform's clip player on the camera until that exists: the rig
// only asks whether a shake clip is playing, and clips are what set the shake amounts.
class ClipPlayerStandIn : public Component {
public:
    bool playing = false;

    bool is_playing() const { return playing; }

    static void describe(Describe<ClipPlayerStandIn>& d);
};

} // namespace outpost
