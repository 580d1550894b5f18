/*
 * Reads the list of on-screen controls from JSON, works out where each one falls on a given
 * screen, and moves laid-out controls to the places of a custom layout. interface_box repeats the
 * canvas arithmetic of the UI layout, and interface_layout turns its pixel boxes into places: a
 * centre as a share of the window and a short side in points. placed_box goes the other way, from
 * a place to pixels. place_touch_controls applies that to a finished item list and needs its
 * depth-first order.
 */
#include "platform/frontend/touch_places.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "platform/ui/stick_area.h"
#include "platform/ui/text.h"

namespace outpost {

namespace {

bool vec2_of(const nlohmann::json& j, const char* key, glm::vec2& out) {
    const auto it = j.find(key);
    // Exactly two numbers are accepted, and `out` is left as it was on failure.
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// The control an interface object holds (the stick's area holds "move"), or -1.
int control_of(const SceneObject& o) {
    // The stick's area is asked first, so an object that is also a button still counts as the
    // stick.
    if (o.get_component<StickArea>()) return touch_control_index("move");
    if (const Button* b = o.get_component<Button>(); b && !b->control.empty())
        return touch_control_index(b->control);
    return -1;
}

bool holds(const SceneObject& outer, const SceneObject& o) {
    for (const SceneObject* a = o.parent(); a; a = a->parent())
        if (a == &outer) return true;
    return false;
}

} // namespace

bool parse_touch_controls(const std::string& text, TouchControlLooks& out, std::string& err) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // fails the first check below. `out` is emptied up front and filled only at the end, so a
    // refused file never leaves half a list.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    out = {};
    TouchControlLooks read;
    if (!j.is_object() || !j.contains("controls") || !j["controls"].is_array() ||
        !vec2_of(j, "reference", read.reference) || read.reference.x <= 0 ||
        read.reference.y <= 0) {
        err = "is not a list of touch controls";
        return false;
    }
    for (const nlohmann::json& c : j["controls"]) {
        TouchControlLook l;
        // The null default makes a missing "control" fail is_string() instead of throwing; value()
        // itself needs an object, hence the order of the tests.
        if (!c.is_object() || !c.value("control", nlohmann::json()).is_string() ||
            !vec2_of(c, "size", l.size) || !vec2_of(c, "anchored_position", l.anchored_position) ||
            !vec2_of(c, "anchor_min", l.anchor_min) || !vec2_of(c, "anchor_max", l.anchor_max)) {
            err = "has a control without its control, size, position or anchors";
            return false;
        }
        std::string control = c["control"].get<std::string>();
        l.index = touch_control_index(control);
        if (l.index < 0) {
            err = "has a control '" + control + "' that a layout cannot place";
            return false;
        }
        l.name = c.value("name", std::string());
        l.label = c.value("label", std::string());
        l.icon = c.value("icon", std::string());
        read.controls.push_back(std::move(l));
    }
    // optional: a file of an older build has none
    if (j.contains("keep_clear")) {
        if (!j["keep_clear"].is_array()) {
            err = "has a keep_clear that is not a list";
            return false;
        }
        for (const nlohmann::json& c : j["keep_clear"]) {
            TouchControlLook l;
            if (!c.is_object() || !vec2_of(c, "size", l.size) ||
                !vec2_of(c, "anchored_position", l.anchored_position) ||
                !vec2_of(c, "anchor_min", l.anchor_min) ||
                !vec2_of(c, "anchor_max", l.anchor_max)) {
                err = "has a piece to keep clear without its size, position or anchors";
                return false;
            }
            l.name = c.value("name", std::string());
            read.keep_clear.push_back(std::move(l));
        }
    }
    out = std::move(read);
    return true;
}

PixelBox interface_box(const TouchControlLooks& looks, const TouchControlLook& c,
                       const TouchScreen& s) {
    Rect r;
    r.size = c.size;
    r.anchored_position = c.anchored_position;
    r.anchor_min = c.anchor_min;
    r.anchor_max = c.anchor_max;
    float scale = canvas_scale(looks.reference, s.window);
    // Anchors span the safe area, not the window, so its size is first brought to reference units.
    // At scale 2 in a 2560x1440 window that is all safe, a box at (100, 50) sized 80x80 lands at x
    // 200, y 1440 - 130 * 2 = 1180, 160 pixels wide.
    RefBox box = place_rect(RefBox{{0, 0}, s.safe.size / scale}, r);
    // reference units from the safe area's bottom left to window pixels from the top left
    glm::vec2 pos{s.safe.pos.x + box.min.x * scale,
                  s.safe.pos.y + s.safe.size.y - (box.min.y + box.size.y) * scale};
    return {pos, box.size * scale};
}

TouchLayout interface_layout(const TouchControlLooks& looks, const TouchScreen& s) {
    TouchLayout l;
    for (const TouchControlLook& c : looks.controls) {
        PixelBox b = interface_box(looks, c, s);
        // The index is used unchecked: it must come from parse_touch_controls, which refuses
        // negative ones.
        TouchPlace& p = l.places[static_cast<size_t>(c.index)];
        p.centre = b.centre() / glm::max(s.window, glm::vec2(1));
        p.size = std::min(b.size.x, b.size.y) / s.px_per_point;
    }
    return l;
}

PixelBox placed_box(const TouchPlace& place, glm::vec2 shape, const TouchScreen& s) {
    TouchPlace p = kept_on_screen(place, s.points());
    float least = std::min(shape.x, shape.y);
    // The shape is scaled so that its short side is 1: 300x200 gives (1.5, 1), and a place of 60
    // points at 2 pixels per point becomes 180x120.
    glm::vec2 k = least > 0 ? shape / least : glm::vec2(1);
    glm::vec2 size = p.size * s.px_per_point * k;
    // no bigger than the safe area, the shape kept
    float fit = std::min({1.0f, s.safe.size.x / size.x, s.safe.size.y / size.y});
    size *= fit;
    glm::vec2 pos = p.centre * s.window - size * 0.5f;
    // Shrinking comes before this clamp, since a box larger than the safe area would put the upper
    // bound below the lower one.
    pos = glm::clamp(pos, s.safe.pos, s.safe.pos + s.safe.size - size);
    return {pos, size};
}

void place_touch_controls(UiLayout& ui, const TouchLayout& layout, float px_per_point) {
    if (!layout.custom) return;
    TouchScreen screen{ui.window, ui.safe, px_per_point > 0 ? px_per_point : 1};
    std::vector<const SceneObject*> unread; // words made smaller than the interface sets them
    for (size_t i = 0; i < ui.items.size(); ++i) {
        UiItem& root = ui.items[i];
        int c = control_of(*root.object);
        // An empty box is passed over because its size is the divisor below.
        if (c < 0 || root.box.size.x <= 0 || root.box.size.y <= 0) continue;
        // A copy, since the first pass of the inner loop overwrites root.box and the held items
        // are still measured from the old one.
        PixelBox from = root.box;
        PixelBox to = placed_box(layout.places[static_cast<size_t>(c)], from.size, screen);
        glm::vec2 k = to.size / from.size;
        // What it holds (its icon, its word) comes right after it, depth first.
        for (size_t j = i; j < ui.items.size(); ++j) {
            UiItem& it = ui.items[j];
            if (j > i && !holds(*root.object, *it.object)) break;
            it.box.pos = to.pos + (it.box.pos - from.pos) * k;
            it.box.size *= k;
            // An item has a single scale, so the smaller factor is used to keep its contents
            // within the box on both axes.
            it.scale *= std::min(k.x, k.y);
            it.opacity = layout.opacity;
            if (j > i && std::min(k.x, k.y) < kSmallestWithWords &&
                it.object->get_component<Text>())
                unread.push_back(it.object);
        }
    }
    // A control made smaller keeps its icon; its word would be too small to read.
    std::erase_if(ui.items, [&](const UiItem& it) {
        return std::find(unread.begin(), unread.end(), it.object) != unread.end();
    });
}

} // namespace outpost
