#pragma once
#include "platform/render/frame_overlay.h"

namespace outpost {
class InputMapper;
}

namespace outpost::render {

// Where a gamepad's focus is: a bright ring round the focused button, its confirm button's
// symbol beside it, and the two buttons that work a screen low in the middle. Drawn only while
// the pad is in use on a screen without a level's controls. The look is all here, apart from
// the interface's own, so that a new skin restyles it in one place.
class FocusRing : public FrameOverlay {
public:
    struct Look {
        glm::vec4 ring{1.0f, 0.82f, 0.24f, 1.0f};
        glm::vec4 badge{0.08f, 0.09f, 0.11f, 0.92f};
        glm::vec4 symbol{1.0f, 1.0f, 1.0f, 1.0f};
        float ring_width = 4;  // of the window's shorter side, in thousandths
        float badge_size = 44; // likewise
        float hint_text = 26;  // likewise
    };

    explicit FocusRing(InputMapper& mapper) : mapper_(mapper) {}
    void draw(FrameContext& frame) override;

    Look look;

private:
    InputMapper& mapper_;
};

} // namespace outpost::render
