/*
 * Works out each frame's pose from the local pose remembered at the start, never from the last
 * frame's, so rounding errors do not pile up.
 */
#include "platform/visual/camera_drift.h"

#include <cmath>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace outpost {

void CameraDrift::on_start() {
    home_position_ = transform().local_position();
    home_rotation_ = transform().local_rotation();
}

void CameraDrift::on_frame() {
    Transform& t = transform();
    // The phase stands still while held, so the drift later goes on from where it stopped.
    if (const SceneObject* h = hold.get(); h && h->active_in_hierarchy()) {
        t.set_local_position(home_position_);
        t.set_local_rotation(home_rotation_);
        return;
    }
    // Written this way round so that a NaN period is refused along with zero and negative ones.
    if (!(period > 0)) return;
    phase_ = std::fmod(phase_ + world().time().delta, static_cast<double>(period));
    // With a period of 40, a phase of 10 gives a quarter turn, where the sine is 1 and the camera
    // is turned by the full `yaw`.
    double a = 2 * 3.14159265358979 * phase_ / period;
    float turn = glm::radians(yaw) * static_cast<float>(std::sin(a));
    float slide = sway * static_cast<float>(std::sin(a * 0.5 + 1.0));
    glm::quat q = home_rotation_ * glm::angleAxis(turn, glm::vec3(0, 1, 0));
    t.set_local_rotation(q);
    t.set_local_position(home_position_ + home_rotation_ * glm::vec3(slide, 0, 0));
}

void CameraDrift::describe(Describe<CameraDrift>& d) {
    d.field("yaw", &CameraDrift::yaw)
        .field("sway", &CameraDrift::sway)
        .field("period", &CameraDrift::period)
        .field("hold", &CameraDrift::hold);
}

} // namespace outpost
