#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// One of the player's guns.
class Firearm : public Component {
public:
    float lastShotTime = -100; // game time the weapon last began firing
    bool isSilenced = false;   // its shots make no noise

    static void describe(Describe<Firearm>& d);
};

} // namespace outpost
