/*
 * Turns a world's canvases into one flat list of boxes in window pixels, y down, and finds the
 * button under a point in that list. layout_ui takes cutouts and banners off the window, then
 * walks the outermost canvases in sort order, adding a parent before its children, so that later
 * items lie on top. Custom touch places are applied last, over the full list. The caller sets
 * `touch` and `px_per_point` on the output beforehand, as they are only read here.
 */
#include "platform/frontend/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/frontend/ad_screen.h"
#include "platform/frontend/touch_places.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace outpost {

// The size is added to the span between the anchors: with equal anchors it is the whole size, with
// stretched ones a difference. In a parent 1000 wide, anchors 0 to 1, size -40 and pivot 0.5 give
// a width of 960 starting at 20.
RefBox place_rect(const RefBox& parent, const Rect& r) {
    glm::vec2 a0 = parent.min + r.anchor_min * parent.size;
    glm::vec2 a1 = parent.min + r.anchor_max * parent.size;
    RefBox out;
    out.size = (a1 - a0) + r.size;
    glm::vec2 pivot_at = glm::mix(a0, a1, r.pivot) + r.anchored_position;
    out.min = pivot_at - r.pivot * out.size;
    return out;
}

// Short sides are compared, so turning the screen keeps the scale: a 720 reference on 1170x2532 or
// 2532x1170 gives 1.625.
float canvas_scale(glm::vec2 reference, glm::vec2 window) {
    if (!(reference.x > 0 && reference.y > 0) || !(window.x > 0 && window.y > 0)) return 1;
    float s = std::min(window.x, window.y) / std::min(reference.x, reference.y);
    return std::isfinite(s) && s > 0 ? s : 1;
}

namespace {

struct Walk {
    UiLayout& out;
    float scale;
    glm::vec2 origin; // the safe area's bottom-left corner in window pixels, y up

    // A canvas's own object spans the safe area whatever its Rect says.
    void visit(SceneObject& o, const RefBox& parent, bool root) {
        // An object without a Rect adds no item and hands its parent's box on to its children.
        RefBox box = parent;
        if (Rect* r = o.get_component<Rect>()) {
            if (!root) box = place_rect(parent, *r);
            UiItem item;
            item.object = &o;
            item.scale = scale;
            item.serial = o.serial();
            glm::vec2 min = origin + box.min * scale;
            item.box.pos = {min.x, out.window.y - min.y - box.size.y * scale};
            item.box.size = box.size * scale;
            // Only the item's box grows to the window; the children are still placed in `box`,
            // inside the safe area.
            if (r->bleed) item.box = {{0, 0}, out.window};
            out.items.push_back(item);
        }
        for (Transform* t : o.transform().children()) {
            SceneObject& c = t->object();
            if (!c.active_self() || c.is_removed()) continue;
            // A disabled canvas hides all below it, while an enabled nested one is laid out here
            // at the outer canvas's scale.
            if (Canvas* cv = c.get_component<Canvas>(); cv && !cv->enabled()) continue;
            visit(c, box, false);
        }
    }
};

bool under_canvas(const SceneObject& o) {
    // The search starts at the parent, so that a canvas does not find itself.
    const SceneObject* parent = o.parent();
    return parent && parent->get_component_in_parent<Canvas>();
}

} // namespace

PixelBox inside_cutouts(glm::vec2 window, const Insets& c) {
    glm::vec2 pos{std::max(0.0f, c.left), std::max(0.0f, c.top)};
    glm::vec2 end{window.x - std::max(0.0f, c.right), window.y - std::max(0.0f, c.bottom)};
    return {pos, glm::max(end - pos, glm::vec2(1.0f))};
}

namespace {

// The safe area less what a banner at its top or bottom edge takes.
PixelBox clear_of_banners(PixelBox safe, const AdScreen& ads) {
    // Each banner is tested against what earlier ones left: at the top, 0 to 50 and then 50 to 90
    // cut 50 and 40. The pixel of slack absorbs rounding.
    for (const PixelBox& b : ads.banners) {
        float top = safe.pos.y, bottom = safe.pos.y + safe.size.y;
        if (b.pos.y <= top + 1 && b.pos.y + b.size.y > top) {
            float cut = b.pos.y + b.size.y - top;
            safe.pos.y += cut;
            safe.size.y -= cut;
        } else if (b.pos.y + b.size.y >= bottom - 1 && b.pos.y < bottom) {
            safe.size.y -= bottom - b.pos.y;
        }
    }
    safe.size = glm::max(safe.size, glm::vec2(1.0f));
    return safe;
}

} // namespace

void layout_ui(const World& world, glm::vec2 window, UiLayout& out, Insets cutouts) {
    out.window = window;
    out.cutouts = cutouts;
    out.safe = clear_of_banners(inside_cutouts(window, cutouts), ad_screen(world, window, cutouts));
    out.items.clear();
    std::vector<Canvas*> roots;
    world.find_components(roots);
    // Nested canvases are reached by the walk of the outer one and would otherwise be listed
    // twice.
    std::erase_if(roots, [](Canvas* c) { return !c->enabled() || under_canvas(c->object()); });
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order < b->sort_order;
    });
    const PixelBox& safe = out.safe;
    glm::vec2 origin{safe.pos.x, window.y - safe.pos.y - safe.size.y};
    for (Canvas* c : roots) {
        // The scale comes from the whole window, so a banner or cutout shifts controls without
        // resizing them.
        float s = canvas_scale(c->reference_size, window);
        Walk walk{out, s, origin};
        walk.visit(c->object(), RefBox{{0, 0}, safe.size / s}, true);
    }
    place_touch_controls(out, out.touch, out.px_per_point);
}

// The pointer is into `items` and lasts only until the list is next changed.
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
        if (!o->get_component<Image>() && !o->get_component<Text>() && !o->get_component<Button>())
            continue;
        Button* b = o->get_component_in_parent<Button>();
        // The topmost hit settles it: a button that cannot be clicked gives null, not the button
        // beneath.
        return b && b->clickable() ? b : nullptr;
    }
    return nullptr;
}

} // namespace outpost
