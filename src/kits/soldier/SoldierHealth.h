#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// An enemy soldier's hit points. Its kill routine runs once per death: the soldier stops
// fighting, its minimap icon is hidden, and its object is removed `removeDelay` seconds
// later, which is when it stops counting among the scene's "Enemy" objects.
class SoldierHealth : public Component {
public:
    float health = 100; // may fall below 0 when a hit takes more than is left
    bool dead = false;
    float removeDelay = 3; // seconds the body lies before it goes

    // Takes `amount` off the health; the soldier dies when it reaches 0 or less.
    void ApplyDamage(float amount);
    void Kill();
    // Every living soldier of the scene (scripts that clear a wave).
    void KillAll();

    static void describe(Describe<SoldierHealth>& d);
};

} // namespace outpost
