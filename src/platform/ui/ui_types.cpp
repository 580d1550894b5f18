/*
 * Registers the interface components' fields by name and carries out a button's clicks. A click
 * resolves each action's target, component type and operation from their names at that moment, so
 * wiring that fits nothing shows up only when clicked, as an error in the log. Image and Text hand
 * a clamping callback along with the fields that have a range.
 */
#include <algorithm>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/engine/world_value_ctx.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/stick_area.h"
#include "platform/ui/text.h"

namespace outpost {

void Rect::describe(Describe<Rect>& d) {
    d.field("size", &Rect::size)
        .field("anchored_position", &Rect::anchored_position)
        .field("anchor_min", &Rect::anchor_min)
        .field("anchor_max", &Rect::anchor_max)
        .field("pivot", &Rect::pivot)
        .field("bleed", &Rect::bleed);
}

void Image::set_fill(float f) {
    fill = std::clamp(f, 0.0f, 1.0f);
}

// `fill` is a public member that can be set without set_fill; the callback puts the value it
// already holds through the same clamp, so 1.5 becomes 1.
void Image::describe(Describe<Image>& d) {
    d.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fill", &Image::fill, [](Image& i) { i.set_fill(i.fill); });
}

void Text::describe(Describe<Text>& d) {
    d.field("text", &Text::text)
        .field("color", &Text::color)
        .field("font_size", &Text::font_size)
        .field("font", &Text::font)
        .field("align", &Text::align, [](Text& t) { t.align = std::clamp(t.align, 0.0f, 1.0f); });
}

void Canvas::describe(Describe<Canvas>& d) {
    d.field("reference_size", &Canvas::reference_size).field("sort_order", &Canvas::sort_order);
}

void StickArea::describe(Describe<StickArea>&) {}

void ButtonAction::describe(Describe<ButtonAction>& d) {
    d.field("target", &ButtonAction::target)
        .field("component", &ButtonAction::component)
        .field("op", &ButtonAction::op)
        .field("arg", &ButtonAction::arg);
}

bool Button::clickable() const {
    return usable && is_active_and_enabled() && !object().is_removed();
}

// True means the click was accepted, not that its actions worked: their failures go only to the
// log, and one that fails does not stop those after it.
bool Button::click() {
    if (!clickable()) return false;
    // Counted before any action runs, so the actions already see the new count.
    ++clicks;
    // A click may load a scene or remove this button; work from a copy of the wiring.
    std::vector<ButtonAction> todo = actions;
    World& w = world();
    for (const ButtonAction& a : todo) {
        SceneObject* target = a.target.get();
        // A target that is gone, perhaps through an earlier action of this same click, is passed
        // over without an error.
        if (!target) continue;
        const TypeInfo* type = registry().find(a.component);
        if (!type) {
            w.log().write("error: button '" + object().path() + "': unknown component '" +
                          a.component + "'");
            continue;
        }
        Component* comp = nullptr;
        // Takes the first component not removed whose type is exactly the one named; further ones
        // of that type on the target are left alone.
        for (auto& c : target->components())
            if (!c->is_removed() && c->type_info() && c->type_info() == type) {
                comp = c.get();
                break;
            }
        const OpInfo* op = type->find_op(a.op);
        // One message covers both a target without the component and a type without the operation.
        if (!comp || !op) {
            w.log().write("error: button '" + object().path() + "': no operation '" + a.op +
                          "' of " + a.component + " on '" + target->path() + "'");
            continue;
        }
        WorldValueCtx ctx(w);
        std::vector<std::string> words;
        // An empty `arg` means no argument at all, so a button cannot pass an empty string to an
        // operation.
        if (!a.arg.empty()) words.push_back(a.arg);
        OpResult r = op->call(comp, words, ctx);
        if (!r.ok) w.log().write("error: button '" + object().path() + "': " + r.error);
    }
    return true;
}

void Button::describe(Describe<Button>& d) {
    d.field("usable", &Button::usable)
        .field("actions", &Button::actions)
        .field("clicks", &Button::clicks)
        .field("shortcut", &Button::shortcut)
        .field("control", &Button::control)
        .field("slides", &Button::slides)
        .field("slid_to", &Button::slid_to);
}

} // namespace outpost
