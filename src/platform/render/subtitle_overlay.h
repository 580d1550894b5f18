#pragma once
#include "platform/frontend/subtitles.h"
#include "platform/render/frame_overlay.h"
#include "platform/settings/settings.h"

namespace outpost::render {

// The spoken lines at the bottom middle of the safe area, each on a dimmed plate of the skin
// sized to its words, at the player's text size; the newest lowest. A line fades in as it is
// spoken and out as it ends. Each keeps above the buttons and readouts under it (the touch
// controls, the ammunition) unless that would lift it past the middle of the screen. Nothing
// while subtitles are off.
class SubtitleOverlay : public FrameOverlay {
public:
    static constexpr float kFadeIn = 0.2f;  // seconds
    static constexpr float kFadeOut = 0.3f; // before the line's end

    SubtitleOverlay(const Subtitles& lines, const Settings& settings)
        : lines_(lines), settings_(settings) {}
    void draw(FrameContext& frame) override;

private:
    const Subtitles& lines_;
    const Settings& settings_;
};

// The text's height in reference units (a 720th of the window's short side).
float subtitle_units(SubtitleSize size);
// How much of a line shows, 0 to 1, `shown` seconds into its `length`.
float subtitle_alpha(float shown, float length);

} // namespace outpost::render
