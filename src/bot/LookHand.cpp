#include "bot/LookHand.h"

#include <algorithm>
#include <cmath>

#include "platform/math/angles.h"

namespace outpost::bot {

ViewAngles angles_of(glm::vec3 f) {
    float flat = std::sqrt(f.x * f.x + f.z * f.z);
    return {glm::degrees(std::atan2(f.x, f.z)), glm::degrees(std::atan2(f.y, flat))};
}

ViewAngles turn_between(ViewAngles from, ViewAngles to) {
    return {delta_angle(from.yaw, to.yaw), to.pitch - from.pitch};
}

void LookHand::reset() {
    pushed_ = {0, 0};
    has_before_ = false;
}

namespace {
// One axis: what a push of `pushed` turned by `moved` says of the gain. The control's sense
// is fixed (positive turns right and up); only its scale is the kit's. Small pushes and
// small turns say little, a turn the other way is something else moving the view (recoil, a
// respawn), and a reading far from the last is more likely a disturbance than a change of
// the kit, so each reading only nudges the gain.
void learn(float pushed, float moved, float& gain) {
    if (std::fabs(pushed) < 1e-3f || std::fabs(moved) < 0.05f) return;
    float reading = moved / pushed;
    if (!(reading > 0.01f && reading < 100.0f)) return;
    gain = 0.6f * gain + 0.4f * reading;
}

float push_for(float want, float max_step, float gain) {
    return std::clamp(want, -max_step, max_step) / gain;
}
} // namespace

void LookHand::observe(ViewAngles now, bool settled) {
    if (has_before_ && settled) {
        ViewAngles moved = turn_between(before_, now);
        learn(pushed_.x, moved.yaw, gain_.x);
        learn(pushed_.y, moved.pitch, gain_.y);
    }
    now_ = now;
}

glm::vec2 LookHand::steer(ViewAngles goal, float max_step) {
    ViewAngles want = turn_between(now_, goal);
    // Under a tenth of a degree is as good as there: pushing on only feeds the jitter.
    glm::vec2 push{std::fabs(want.yaw) < 0.1f ? 0.0f : push_for(want.yaw, max_step, gain_.x),
                   std::fabs(want.pitch) < 0.1f ? 0.0f : push_for(want.pitch, max_step, gain_.y)};
    pushed_ = push;
    before_ = now_;
    has_before_ = true;
    return push;
}

} // namespace outpost::bot
