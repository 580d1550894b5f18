#pragma once
#include "platform/frontend/minimap_marks.h"
#include "platform/render/frame_overlay.h"

namespace outpost::render {

// The minimaps of the HUD: the map camera's top-down view inside the map's rectangle, the
// marks of the soldiers' icons where the minimap view placed them, the player's icon over
// it all, and a thin frame.
class MinimapOverlay : public FrameOverlay {
public:
    explicit MinimapOverlay(MinimapSource source) : source_(std::move(source)) {}
    void draw(FrameContext& frame) override;

private:
    MinimapSource source_;
};

} // namespace outpost::render
