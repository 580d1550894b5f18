#pragma once
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;

// A short confirmation beside the hit markers each time a shot of the player's kills a
// soldier: `Mark` shows for `Seconds` of game time after the kill.
class KillConfirm : public Component {
public:
    Ref<SceneObject> Mark;
    float Seconds = 1.2f;

    void on_frame() override;

    static void describe(Describe<KillConfirm>& d);
};

} // namespace outpost
