#pragma once
#include <vector>

#include "flow/SpawnState.h"
#include "flow/Wave.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"

namespace outpost {

class FactionRegistry;
template <class T>
class Describe;

// The waves of a gameplay scene and the only way a level is won: count down, spawn a
// wave, wait until no enemy is left, and after the last wave report the level complete.
class Wavespawner : public Component {
public:
    std::vector<Ref<Transform>> Wavespwanpoint;
    int spawnindex = 0;
    std::vector<Wave> waves;
    int nextWave = 0;
    float searchCountDown = 1;
    float timeBetweenwaves = 5;
    float wavesCountDown = 0;
    SpawnState state = SpawnState::counting;

    void on_start() override;
    void on_frame() override;

    bool EnenemyisAlive();
    void wavecompleted();
    Sequence Spawnwave(Wave wave);
    void SpawnEnenmy(PrefabRef enenmy);
    void CompletewithDelayed();

    static void describe(Describe<Wavespawner>& d);

private:
    // What the console and buttons start: a wave cannot be written on one line, so they
    // name it by its index in `waves`.
    Sequence SpawnwaveNumber(int index);
    bool last_wave() const;
    // A hostile agent (a guard, a patrol, a hunter) still stands in the scene.
    bool hostile_agent_stands();
    Ref<FactionRegistry> registry_; // found at the first search after the last wave
};

} // namespace outpost
