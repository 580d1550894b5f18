#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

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

// Where a rectangle lands inside its parent's box: its anchors span a part of the parent,
// `size` is added to that span, and its pivot sits `anchored_position` away from the
// anchors' point at the pivot.
RefBox place_rect(const RefBox& parent, const Rect& r);

// Window pixels per reference unit for a canvas of `reference` size in a window of `window`
// pixels: width and height count alike, so the reference size fits either way about evenly
// and anchors stretch to the window's own shape.
float canvas_scale(glm::vec2 reference, glm::vec2 window);

// One laid-out object of an interface. The pointers hold until the world steps again.
struct UiItem {
    SceneObject* object = nullptr;
    PixelBox box;
    float scale = 1;     // window pixels per reference unit
    uint64_t serial = 0; // the object's, to recognise it in later frames
};

// Every active object with a Rect under an enabled canvas, in drawing order: canvases by
// sort order (then creation order), each depth first with parents before their children.
// Objects without a Rect pass their parent's box on to their children; a canvas switched
// off hides everything under it.
struct UiLayout {
    glm::vec2 window{0.0f};
    std::vector<UiItem> items;

    const UiItem* find(const SceneObject* o) const;
};

void layout_ui(const World& world, glm::vec2 window, UiLayout& out);

// The button a touch at a window point reaches: the topmost image, text or button there, or
// the nearest button above it in the hierarchy; none when that one takes no clicks.
Button* button_at(const UiLayout& layout, glm::vec2 point);

} // namespace outpost
