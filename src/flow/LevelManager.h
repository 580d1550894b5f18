#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;

// The controller of a level run: the level's enemy group, the player spawner of the later
// levels, the weak-gun notice and the clock that fails the level.
class LevelManager : public Component {
public:
    static inline Ref<LevelManager> instance;

    std::vector<Ref<SceneObject>> EnemyPool;
    Ref<SceneObject> PlayerSpawner;
    float timeAvailable = 0;
    float LevelTotalTime = 20;
    float levelTimeLeft = 0;

    void on_create() override;
    void on_start() override;
    void on_frame() override;

    void LevelActiveCheck();
    void FailedwithDelayed();

    static void describe(Describe<LevelManager>& d);
};

} // namespace outpost
