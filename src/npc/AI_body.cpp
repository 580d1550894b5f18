// The sequences that run for the agent's whole life: the model's yaw and the footsteps.
#include "npc/AI.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "kits/ground_under.h"
#include "platform/math/move_towards.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"

namespace outpost {

Sequence AI::UpdateModelYaw() {
    bool written = false;
    for (;;) {
        float goal = stepInterval > 0 ? movingYaw : idleYaw;
        float before = yawAmt;
        yawAmt = move_towards(yawAmt, goal, 180 * world().time().delta);
        // An unchanged pose is not written again: every transform write makes the physics
        // resync before its next query.
        if (Transform* model = objectWithAnims.get(); model && (!written || yawAmt != before)) {
            model->set_local_rotation(glm::angleAxis(glm::radians(yawAmt), glm::vec3(0, 1, 0)));
            written = true;
        }
        co_await next_frame();
    }
}

Sequence AI::PlayFootSteps() {
    for (;;) {
        AudioSource* source = footstepsFx.get();
        if (!footSteps.empty() && stepInterval > 0 && source) {
            source->pitch = 1;
            source->volume = footStepVol;
            int pick = world().random().range(0, static_cast<int>(footSteps.size()));
            source->clip = footSteps[static_cast<size_t>(pick)];
            source->play_one_shot(StepClip(source->clip.get()));
        }
        co_await seconds(stepInterval);
    }
}

const AudioClip* AI::StepClip(const AudioClip* step) {
    if (!step) return nullptr;
    // The feet are the object's position less the agent's offset above the mesh.
    float offset = agent ? agent->base_offset : 0.0f;
    glm::vec3 feet = transform().position() - glm::vec3(0, offset, 0);
    const Collider* ground = ground_under(world(), feet, kGroundReach, colliders, groundHits_);
    return stepClips_.get(world(), step->name, ground ? std::string_view(ground->material) : "");
}

} // namespace outpost
