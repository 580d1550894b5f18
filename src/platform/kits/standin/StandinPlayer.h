#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Stands in for the kit's player character until it lands: publishes its hit points and
// its rounds to the HUD controller, and takes damage when told to.
class StandinPlayer : public Component {
public:
    float health = 100;
    int magazine = 30;
    int reserve = 120;

    void on_frame() override;
    void TakeDamage(float amount);

    static void describe(Describe<StandinPlayer>& d);
};

} // namespace outpost
