/*
 * Turns a graphics setting into the renderer's numbers, then applies the part that concerns the 3D
 * view's scale. A fixed scale is a share of the back end's maximum: 0.75 where that is 1.5 gives
 * 1.125.
 */
#include "platform/render/graphics_quality.h"

#include "platform/render/live_game.h"

namespace outpost::render {

GraphicsQuality graphics_quality(GraphicsMode mode) {
    switch (mode) {
    case GraphicsMode::Low:
        return {false, 0.5f, 512, EffectDetail::Reduced};
    case GraphicsMode::Medium:
        return {false, 0.75f, 1024, EffectDetail::Full};
    case GraphicsMode::High:
        return {false, 1.0f, 2048, EffectDetail::Full};
    case GraphicsMode::Automatic:
        break;
    }
    // the shadows and effects of medium, which every phone the game targets draws
    return {true, 1.0f, 1024, EffectDetail::Full};
}

void apply_render_scale(const GraphicsQuality& q, RenderScale& scale) {
    if (q.adaptive_scale)
        back_end_render_scale(scale);
    else
        scale.set_fixed(q.render_scale * highest_render_scale());
}

} // namespace outpost::render
