#pragma once
#include "platform/frontend/subtitles.h"
#include "platform/render/frame_overlay.h"
#include "platform/settings/settings.h"

namespace outpost::render {

// The spoken lines written low in the middle of the screen, on a dark band, at the player's
// text size; nothing while subtitles are off. A plain look for now.
class SubtitleOverlay : public FrameOverlay {
public:
    SubtitleOverlay(const Subtitles& lines, const Settings& settings)
        : lines_(lines), settings_(settings) {}
    void draw(FrameContext& frame) override;

private:
    const Subtitles& lines_;
    const Settings& settings_;
};

// The text's height in window pixels for a window `height` pixels high.
float subtitle_px(SubtitleSize size, float height);

} // namespace outpost::render
