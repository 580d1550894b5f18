/*
 * Turns a world's canvases into a flat list of pixel boxes and answers touch queries from that
 * list. layout_ui picks the enabled canvases that have no canvas above them, sorts them and walks
 * their objects, parents first. Boxes are resolved in reference units with y upwards and become
 * window pixels with y downwards as they are stored. Since the list is in drawing order, button_at
 * reads it backwards to meet the topmost item first.
 */
#include "platform/frontend/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace outpost {

// With a parent 100 wide starting at 0, anchors 0 and 1, size -20 and pivot 0.5, the width is 80
// and the left edge is 50 - 40 = 10.
RefBox place_rect(const RefBox& parent, const Rect& r) {
    glm::vec2 a0 = parent.min + r.anchor_min * parent.size;
    glm::vec2 a1 = parent.min + r.anchor_max * parent.size;
    RefBox out;
    out.size = (a1 - a0) + r.size;
    glm::vec2 pivot_at = glm::mix(a0, a1, r.pivot) + r.anchored_position;
    out.min = pivot_at - r.pivot * out.size;
    return out;
}

float canvas_scale(glm::vec2 reference, glm::vec2 window) {
    // Written as negated comparisons so that NaN is caught too; layout_ui divides by the result,
    // so it must not be zero.
    if (!(reference.x > 0 && reference.y > 0) || !(window.x > 0 && window.y > 0)) return 1;
    // The geometric mean of both ratios: twice as wide at the same height gives sqrt(2 * 1), about
    // 1.41.
    float s = std::sqrt((window.x / reference.x) * (window.y / reference.y));
    return std::isfinite(s) && s > 0 ? s : 1;
}

namespace {

struct Walk {
    UiLayout& out;
    float scale;
    float height; // window height in pixels

    // A canvas's own object spans the whole window whatever its Rect says.
    void visit(SceneObject& o, const RefBox& parent, bool root) {
        RefBox box = parent;
        if (Rect* r = o.get_component<Rect>()) {
            if (!root) box = place_rect(parent, *r);
            UiItem item;
            item.object = &o;
            item.scale = scale;
            item.serial = o.serial();
            // The top edge is measured down from the window's top: min.y 10, height 20 and scale 2
            // in a 600 pixel window give 600 - 30 * 2 = 540.
            item.box.pos = {box.min.x * scale, height - (box.min.y + box.size.y) * scale};
            item.box.size = box.size * scale;
            out.items.push_back(item);
        }
        for (Transform* t : o.transform().children()) {
            SceneObject& c = t->object();
            if (!c.active_self() || c.is_removed()) continue;
            if (Canvas* cv = c.get_component<Canvas>(); cv && !cv->enabled()) continue;
            visit(c, box, false);
        }
    }
};

bool under_canvas(const SceneObject& o) {
    const SceneObject* parent = o.parent();
    return parent && parent->get_component_in_parent<Canvas>();
}

} // namespace

void layout_ui(const World& world, glm::vec2 window, UiLayout& out) {
    out.window = window;
    out.items.clear();
    std::vector<Canvas*> roots;
    world.find_components(roots);
    // A nested canvas is reached by the walk of the one above it, so keeping it as a root would
    // list its objects twice.
    std::erase_if(roots, [](Canvas* c) { return !c->enabled() || under_canvas(c->object()); });
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order < b->sort_order;
    });
    for (Canvas* c : roots) {
        float s = canvas_scale(c->reference_size, window);
        Walk walk{out, s, window.y};
        walk.visit(c->object(), RefBox{{0, 0}, window / s}, true);
    }
}

const UiItem* UiLayout::find(const SceneObject* o) const {
    for (const UiItem& i : items)
        if (i.object == o) return &i;
    return nullptr;
}

Button* button_at(const UiLayout& layout, glm::vec2 point) {
    // What is drawn on top takes the touch; a button's own label or picture passes it on
    // to the button, and a panel over a button keeps it from it.
    for (auto it = layout.items.rbegin(); it != layout.items.rend(); ++it) {
        SceneObject* o = it->object;
        if (!it->box.contains(point)) continue;
        // An object with only a Rect lets the touch through to what lies below it.
        if (!o->get_component<Image>() && !o->get_component<Text>() && !o->get_component<Button>())
            continue;
        Button* b = o->get_component_in_parent<Button>();
        return b && b->clickable() ? b : nullptr;
    }
    return nullptr;
}

} // namespace outpost
