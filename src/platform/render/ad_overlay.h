#pragma once
#include "platform/render/frame_overlay.h"

namespace outpost::render {

// What the simulated ad networks show: each visible banner as a strip at its place, and a
// shown full-screen ad over everything with its countdown and its close button (see
// ad_screen(), which says where they are for touches too).
class AdOverlay : public FrameOverlay {
public:
    void draw(FrameContext& frame) override;
};

} // namespace outpost::render
