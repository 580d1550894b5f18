/*
 * Draws each minimap in layers, later ones over earlier: the world through the map's camera, the
 * marks, the interface items that belong above them, and the frame. Without a source it draws
 * nothing.
 */
#include "platform/render/minimap_overlay.h"

#include "platform/engine/camera.h"
#include "platform/frontend/minimap_marks.h"
#include "platform/render/quad_batch.h"
#include "platform/render/ui_renderer.h"

namespace outpost::render {

void MinimapOverlay::draw(FrameContext& f) {
    if (!source_) return;
    for (const MinimapPicture& pic : source_(f.world, f.ui)) {
        f.draw_world(View{pic.camera->view_matrix(), pic.camera->projection_matrix()}, pic.box);
        for (const MinimapMark& m : pic.marks) {
            // a dark rim keeps a mark readable over sand and snow alike
            f.quads.quad({m.box.pos - glm::vec2(1), m.box.size + glm::vec2(2)},
                         {0, 0, 0, 0.6f * m.color.w});
            f.quads.quad(m.box, m.color);
        }
        // Drawn again because the world view and the marks have just been painted over the map's
        // box.
        for (const UiItem* item : pic.over) f.text.redraw(*item);
        f.quads.frame(pic.box, 2, {0.05f, 0.06f, 0.08f, 0.9f});
    }
}

} // namespace outpost::render
