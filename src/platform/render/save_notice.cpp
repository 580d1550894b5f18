#include "platform/render/save_notice.h"

#include <algorithm>
#include <string>

#include "platform/frontend/ui_layout.h"
#include "platform/prefs/prefs_sync.h"
#include "platform/render/quad_batch.h"
#include "platform/render/ui_renderer.h"

namespace outpost::render {

namespace {

const glm::vec4 kStrip{0.62f, 0.12f, 0.06f, 0.94f};
const glm::vec4 kInk{1, 0.97f, 0.92f, 1};

} // namespace

void SaveNotice::draw(FrameContext& f) {
    std::string why = prefs_save_trouble();
    if (why.empty()) return;
    glm::vec2 w = f.window;
    // Two lines of text fit a phone held upright; one is enough on a wide window. The strip
    // runs to the window's top edge, its words clear of the device's cut-outs.
    PixelBox safe = inside_cutouts(w, f.ui.cutouts);
    float px = std::clamp(std::min(w.x, w.y) * 0.035f, 12.0f, 36.0f);
    PixelBox strip{{0, 0}, {w.x, safe.pos.y + px * 3.2f}};
    f.quads.quad(strip, kStrip);
    PixelBox words{{safe.pos.x + px, safe.pos.y},
                   {std::max(safe.size.x - 2 * px, 1.0f), px * 3.2f}};
    f.text.text(words, "Progress is not being saved: " + why + ".", px, kInk);
}

} // namespace outpost::render
