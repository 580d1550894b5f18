#pragma once
#include "platform/settings/settings.h"
#include "platform/visual/effect_quads.h"

namespace outpost::render {

// What a graphics setting asks of the renderer. Automatic leaves the 3D view's scale to
// follow the frame time; the others fix it, a phone trading looks for frames at low.
struct GraphicsQuality {
    bool adaptive_scale = true; // the render scale follows the frame time
    float render_scale = 1;     // of the window's pixels, when not adaptive
    int shadow_size = 1024;     // the shadow map's side in texels
    EffectDetail effects = EffectDetail::Full;
};

GraphicsQuality graphics_quality(GraphicsMode mode);

} // namespace outpost::render
