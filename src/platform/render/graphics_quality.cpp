#include "platform/render/graphics_quality.h"

namespace outpost::render {

GraphicsQuality graphics_quality(GraphicsMode mode) {
    switch (mode) {
    case GraphicsMode::Low:
        return {false, 0.6f, 512, EffectDetail::Reduced};
    case GraphicsMode::Medium:
        return {false, 0.8f, 1024, EffectDetail::Full};
    case GraphicsMode::High:
        return {false, 1.0f, 2048, EffectDetail::Full};
    case GraphicsMode::Automatic:
        break;
    }
    // the shadows and effects of medium, which every phone the game targets draws
    return {true, 1.0f, 1024, EffectDetail::Full};
}

} // namespace outpost::render
