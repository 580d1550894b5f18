/*
 * Draws a playing clip as layered quads and a title, back to front: background, light band, title,
 * underline and progress bar. Each layer's opacity is scaled by the player's alpha, so the card
 * fades as a whole.
 */
#include "platform/render/title_card.h"

#include <algorithm>
#include <cmath>

#include "platform/render/quad_batch.h"
#include "platform/render/ui_renderer.h"
#include "platform/video/video_player.h"

namespace outpost::render {

void draw_title_card(QuadBatch& batch, UiRenderer& ui, const VideoPlayer& player, float w,
                     float h) {
    float a = std::clamp(player.alpha, 0.0f, 1.0f);
    if (a <= 0 || player.frame < 0) return;
    const VideoClip* clip = player.clip.get();
    // At least 1, so a clip without frames does not divide by zero.
    int frames = std::max(1, player.frame_count());
    float t =
        static_cast<float>(player.frame) / static_cast<float>(frames); // 0..1 through the clip
    batch.gradient({{0, 0}, {w, h}}, {0.04f, 0.06f, 0.11f, a},
                   {0.13f + 0.05f * t, 0.17f, 0.26f, a});
    // a soft band of light crossing the card once over the clip
    float band_w = w * 0.25f;
    // The band starts just off the left edge and would leave at the right: for w = 800 it is 200
    // wide and x runs from -200 at t = 0 to 800 at t = 1.
    float x = -band_w + (w + band_w) * t;
    batch.quad({{x, 0}, {band_w, h}}, {1, 1, 1, 0.05f * a});
    batch.quad({{x + band_w * 0.35f, 0}, {band_w * 0.3f, h}}, {1, 1, 1, 0.05f * a});
    float rise =
        std::min(1.0f, static_cast<float>(player.time) / 1.0f); // the title fades in over a second
    // An empty title falls back to the clip's name.
    std::string title =
        clip && !clip->title.empty() ? clip->title : (clip ? clip->name : std::string());
    PixelBox title_box{{0, h * 0.30f}, {w, h * 0.3f}};
    ui.text(title_box, title, h * 0.14f, {0.95f, 0.93f, 0.86f, a * rise});
    batch.quad({{w * 0.3f, h * 0.62f}, {w * 0.4f * rise, std::max(2.0f, h * 0.004f)}},
               {0.9f, 0.55f, 0.2f, a});
    // Without a known length the bar follows the frame number instead.
    float done = clip && clip->length > 0 ? static_cast<float>(player.time / clip->length) : t;
    batch.quad({{0, h - std::max(3.0f, h * 0.006f)},
                {w * std::clamp(done, 0.0f, 1.0f), std::max(3.0f, h * 0.006f)}},
               {0.9f, 0.55f, 0.2f, 0.8f * a});
}

} // namespace outpost::render
