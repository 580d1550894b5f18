#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Stands in for the soldier kit's enemy until it lands: an object tagged "Enemy" that goes
// away when killed, so that waves can end.
class StandinEnemy : public Component {
public:
    void Die();
    // Every stand-in enemy of the scene at once, for scripts that clear a wave.
    void DieAll();

    static void describe(Describe<StandinEnemy>& d);
};

} // namespace outpost
