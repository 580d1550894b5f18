#pragma once
#include "platform/frontend/render_scale.h"
#include "platform/settings/settings.h"
#include "platform/visual/effect_quads.h"

namespace outpost::render {

// What a graphics setting asks of the renderer. Automatic leaves the 3D view's scale to the
// back end (following the frame time in the browser); the others fix it, a phone trading
// looks for frames at low.
struct GraphicsQuality {
    bool adaptive_scale = true; // the back end's own scale
    float render_scale = 1;     // of the most the back end draws, when not adaptive
    int shadow_size = 1024;     // the shadow map's side in texels
    EffectDetail effects = EffectDetail::Full;
};

GraphicsQuality graphics_quality(GraphicsMode mode);
// Sets the 3D view's scale as `q` asks.
void apply_render_scale(const GraphicsQuality& q, RenderScale& scale);

} // namespace outpost::render
