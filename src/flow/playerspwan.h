#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;

// Puts the player at one of three spawn points, drawn once per scene load. The level
// manager switches its object on only for the later levels.
class playerspwan : public Component {
public:
    Ref<Transform> player;
    std::vector<Ref<Transform>> spwanpoint;
    int spawnindex = 0;

    void on_create() override;
    void on_start() override;

    static void describe(Describe<playerspwan>& d);
};

} // namespace outpost
