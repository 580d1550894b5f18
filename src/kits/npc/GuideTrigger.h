#pragma once
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace outpost {

class AI;
class Collider;
template <class T>
class Describe;

// A trigger volume on a guided route: when the player first steps in, its agent leads the
// way to `goal` and speaks; on the agent's arrival it turns to the player, the next trigger
// of the chain comes on and this one goes off.
class GuideTrigger : public Component {
public:
    Ref<AI> npcToGuide;
    Ref<Transform> goal;
    bool runToGoal = false;
    std::vector<AudioClipRef> guideSnds; // one of them is spoken when the agent sets off
    Ref<SceneObject> nextTrigger;        // activated when the agent sets off
    bool triggered = false;              // the player has stepped in

    void on_start() override;
    void on_frame() override;

    static void describe(Describe<GuideTrigger>& d);

private:
    Ref<Collider> volume_;
};

} // namespace outpost
