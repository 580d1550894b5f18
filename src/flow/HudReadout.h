#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

class Firearm;
class Wavespawner;
template <class T>
class Describe;

// The HUD's figures read from the level's own state, every frame of a fight: the level
// clock's time left ("2:35"), the wave under way ("Wave 2 of 5", from the level's wave
// spawner), the player's hit points, and a prompt to reload while the magazine of the gun in
// hand runs low (a quarter or less, rounds left to reload from, not reloading already).
class HudReadout : public Component {
public:
    Ref<SceneObject> Clock;
    Ref<SceneObject> Wave;
    Ref<SceneObject> HealthValue;
    Ref<SceneObject> ReloadPrompt;

    void on_frame() override;

    static void describe(Describe<HudReadout>& d);

private:
    Wavespawner* spawner();
    Firearm* gun();

    Ref<Wavespawner> spawner_;
    std::vector<Wavespawner*> found_;
    Ref<SceneObject> player_;
    int shown_seconds_ = -1;
    int search_wait_ = 0; // frames until the next search for a spawner
};

} // namespace outpost
