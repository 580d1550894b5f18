#pragma once
#include <glm/glm.hpp>

#include "platform/frontend/ui_layout.h"
#include "platform/render/layout_file.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/scene_renderer.h"

namespace outpost {
class World;
}

namespace outpost::render {

class QuadBatch;
class UiRenderer;

// What a frame offers to pictures drawn over it by later layers: the minimap's top-down view
// inside its HUD rectangle, a shown ad over everything.
struct FrameContext {
    World& world;
    const UiLayout& ui;
    glm::vec2 window;
    SceneRenderer& scene;
    QuadBatch& quads;
    UiRenderer& text;
    // What an overlay draws of its own, for the frame's layout file.
    std::vector<LayoutFrame::Own>& own;
    // Below 1, a world drawn in a box is drawn at that share of its pixels, as the main view is.
    float scale = 1;
    OffscreenTarget* boxed = nullptr;

    // Draws the world as `view` sees it inside a window box, without sky or fog (quads gathered so
    // far are drawn first).
    void draw_world(const View& view, const PixelBox& box);
};

// A picture drawn after the interface, in the order the overlays were added.
class FrameOverlay {
public:
    virtual ~FrameOverlay() = default;
    virtual void draw(FrameContext& frame) = 0;
};

} // namespace outpost::render
