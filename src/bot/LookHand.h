#pragma once
#include <glm/glm.hpp>

namespace outpost::bot {

// The view's heading, as the picture shows it: yaw in degrees (0 along +z, positive toward
// +x) and pitch in degrees (positive up).
struct ViewAngles {
    float yaw = 0;
    float pitch = 0;
};

ViewAngles angles_of(glm::vec3 forward);
// The turn from `from` to `to`, yaw in (-180, 180].
ViewAngles turn_between(ViewAngles from, ViewAngles to);

// Works the look control as a thumb on the screen does. Which way a push turns the view is
// the control's meaning; how far one unit turns it is the kit's business, so the hand
// learns that from what the picture did after its last push and pushes by what it learned.
class LookHand {
public:
    void reset();
    // What the view shows now; call before steer() each frame. `settled` false while
    // something else turns the view too (recoil after a shot), which keeps the learning off.
    void observe(ViewAngles now, bool settled);
    // The look input that turns the view toward `goal`, by at most `max_step` degrees on
    // each axis this frame.
    glm::vec2 steer(ViewAngles goal, float max_step);

    glm::vec2 gain() const { return gain_; }

private:
    ViewAngles now_{};
    glm::vec2 gain_{1.0f, 1.0f}; // degrees per unit of input
    glm::vec2 pushed_{0.0f};
    ViewAngles before_{};
    bool has_before_ = false;
};

} // namespace outpost::bot
