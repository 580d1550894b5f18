#include "platform/render/subtitle_overlay.h"

#include <algorithm>
#include <string>

#include "platform/render/quad_batch.h"
#include "platform/render/ui_renderer.h"

namespace outpost::render {

float subtitle_px(SubtitleSize size, float height) {
    float share = size == SubtitleSize::Small   ? 0.032f
                  : size == SubtitleSize::Large ? 0.058f
                                                : 0.044f;
    return std::max(12.0f, share * height);
}

void SubtitleOverlay::draw(FrameContext& f) {
    if (!settings_.subtitles || lines_.shown().empty()) return;
    float px = subtitle_px(settings_.subtitle_size, f.window.y);
    float line = px * 1.5f;
    float width = f.window.x * 0.7f;
    float bottom = f.window.y * 0.86f;
    const auto& shown = lines_.shown();
    for (size_t i = 0; i < shown.size(); ++i) {
        const SpokenLine& l = shown[shown.size() - 1 - i]; // the newest lowest
        std::string text = l.who.empty() ? l.text : l.who + ": " + l.text;
        PixelBox box{{(f.window.x - width) * 0.5f, bottom - line * static_cast<float>(i + 1)},
                     {width, line}};
        f.quads.quad(box, {0, 0, 0, 0.55f});
        f.text.text(box, text, px, {1, 1, 1, 1});
    }
}

} // namespace outpost::render
