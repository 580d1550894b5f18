#pragma once
#include <string>

#include "platform/engine/prefab.h"

namespace outpost {

template <class T>
class Describe;

// One wave of the spawner, as the level designer sets it.
struct Wave {
    std::string name;
    PrefabRef Enemy;
    int count = 0;
    float rate = 1; // enemies per second of game time

    static void describe(Describe<Wave>& d);
};

} // namespace outpost
