#include "platform/frontend/button_focus.h"

#include <cmath>

#include "platform/frontend/ui_layout.h"
#include "platform/ui/button.h"

namespace outpost {

namespace {

// A button the focus may rest on: it takes clicks and holds no control.
Button* focusable(const UiItem& i) {
    Button* b = i.object->get_component<Button>();
    return b && b->control.empty() && !b->slides && b->clickable() && i.box.size.x > 0 &&
                   i.box.size.y > 0
               ? b
               : nullptr;
}

} // namespace

const UiItem* item_of(const UiLayout& ui, const Button* b) {
    if (!b) return nullptr;
    return ui.find(&b->object());
}

bool controls_shown(const UiLayout& ui) {
    for (const UiItem& i : ui.items)
        if (const Button* b = i.object->get_component<Button>();
            b && !b->control.empty() && b->clickable())
            return true;
    return false;
}

Button* ButtonFocus::current(const UiLayout& ui) {
    if (Button* b = focus_.get(); b && b->clickable() && item_of(ui, b)) return b;
    Button* best = nullptr;
    float best_score = 0;
    for (const UiItem& i : ui.items) {
        Button* b = focusable(i);
        if (!b) continue;
        glm::vec2 c = i.box.centre();
        // Reading order, the top first, then the left; a way back in the screen's top band
        // (Escape's button there, which the pad's back button clicks anyway) only where
        // nothing else is.
        bool back = b->shortcut == "Escape" && c.y < 0.2f * ui.window.y;
        // (The left counts a quarter as much as the top: a row reads before the next row,
        // and a button far left and a little lower does not jump the queue.)
        float score = c.y + 0.25f * c.x + (back ? 1e6f : 0.0f);
        if (!best || score < best_score) {
            best = b;
            best_score = score;
        }
    }
    focus_ = best;
    return best;
}

void ButtonFocus::move(const UiLayout& ui, glm::vec2 dir) {
    Button* from = current(ui);
    const UiItem* at = item_of(ui, from);
    if (!at || glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec2 c = at->box.centre();
    Button* best = nullptr;
    float best_score = 0;
    for (const UiItem& i : ui.items) {
        Button* b = focusable(i);
        if (!b || b == from) continue;
        glm::vec2 d = i.box.centre() - c;
        float along = glm::dot(d, dir);
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Within 60 degrees either side of the way asked, and not beside the focus.
        if (along <= 1 || across > along * 1.75f) continue;
        float score = along + 2 * across;
        if (!best || score < best_score) {
            best = b;
            best_score = score;
        }
    }
    if (best) focus_ = best;
}

} // namespace outpost
