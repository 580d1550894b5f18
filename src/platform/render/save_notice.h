#pragma once
#include "platform/render/frame_overlay.h"

namespace outpost::render {

// A strip across the top of the window while saved progress does not outlast the page
// (prefs_save_trouble(): the browser refuses to store it, or gives the page no storage):
// "Progress is not being saved: WHY", over every screen and ad, until saving works again. A
// piece of its own, so that the interface's look can restyle it.
class SaveNotice : public FrameOverlay {
public:
    void draw(FrameContext& frame) override;
};

} // namespace outpost::render
