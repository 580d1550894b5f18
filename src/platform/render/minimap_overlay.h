#pragma once
#include "platform/render/frame_overlay.h"

namespace outpost::render {

// The minimaps of the HUD: the map camera's top-down view inside the map's rectangle, the
// marks of the soldiers' icons where the minimap view placed them, the player's icon over
// it all, and a thin frame.
class MinimapOverlay : public FrameOverlay {
public:
    void draw(FrameContext& frame) override;
};

} // namespace outpost::render
