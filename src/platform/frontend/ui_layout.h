#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/settings/touch_layout.h"

namespace outpost {

class Button;
class Rect;
class SceneObject;
class World;

// A box in window pixels: top-left corner and size, y growing downwards.
struct PixelBox {
    glm::vec2 pos{0.0f};
    glm::vec2 size{0.0f};
    bool contains(glm::vec2 p) const {
        return p.x >= pos.x && p.y >= pos.y && p.x < pos.x + size.x && p.y < pos.y + size.y;
    }
    glm::vec2 centre() const { return pos + size * 0.5f; }
};

// A box in a canvas's reference units: bottom-left corner and size, y growing upwards.
struct RefBox {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
};

// How far in from each edge of the window the device's cut-outs reach (a notch, rounded
// corners, the status bar), in window pixels.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Where a rectangle lands inside its parent's box: its anchors span a part of the parent,
// `size` is added to that span, and its pivot sits `anchored_position` away from the
// anchors' point at the pivot.
RefBox place_rect(const RefBox& parent, const Rect& r);

// Window pixels per reference unit for a canvas of `reference` size in a window of `window`
// pixels: the short sides match, so a control or a text keeps its share of the window's short
// side (what a thumb and an eye go by) whatever the shape, and the long side gains room that
// anchors spread over.
float canvas_scale(glm::vec2 reference, glm::vec2 window);

// One laid-out object of an interface. The pointers hold until the world steps again.
struct UiItem {
    SceneObject* object = nullptr;
    PixelBox box;
    float scale = 1;     // window pixels per reference unit
    uint64_t serial = 0; // the object's, to recognise it in later frames
    float opacity = 1;   // a custom touch layout's, on the on-screen controls
};

// Every active object with a Rect under an enabled canvas, in drawing order: canvases by
// sort order (then creation order), each depth first with parents before their children.
// Objects without a Rect pass their parent's box on to their children; a canvas switched
// off hides everything under it.
struct UiLayout {
    glm::vec2 window{0.0f};
    // What the canvases were laid out in: the window less the cut-outs, and less a banner of
    // the ads at its top or bottom while one shows.
    PixelBox safe;
    Insets cutouts;
    std::vector<UiItem> items;
    // Kept from one layout to the next, set by the window: where the player put the on-screen
    // controls (not custom: where the interface puts them), and window pixels per point.
    TouchLayout touch;
    float px_per_point = 1;

    const UiItem* find(const SceneObject* o) const;
};

// Then the on-screen controls go where `out.touch` puts them (place_touch_controls()).
void layout_ui(const World& world, glm::vec2 window, UiLayout& out, Insets cutouts = {});

// The window less the cut-outs.
PixelBox inside_cutouts(glm::vec2 window, const Insets& cutouts);

// The button a touch at a window point reaches: the topmost image, text or button there, or
// the nearest button above it in the hierarchy; none when that one takes no clicks.
Button* button_at(const UiLayout& layout, glm::vec2 point);

} // namespace outpost
