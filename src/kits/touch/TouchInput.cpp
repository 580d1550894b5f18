/*
 * Keeps axis values in a short list searched by name, and copies the scroll control into its axis
 * on frames when the control has changed.
 */
#include "kits/touch/TouchInput.h"

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

float TouchInput::axis(std::string_view name) const {
    for (const TouchAxis& a : axes)
        if (a.name == name) return a.value;
    return 0;
}

void TouchInput::set_axis(std::string_view name, float value) {
    for (TouchAxis& a : axes)
        if (a.name == name) {
            a.value = value;
            return;
        }
    axes.push_back({std::string(name), value});
}

void TouchInput::on_frame() {
    float scroll = world().input().axis(Control::Scroll);
    // Compared with the value last fed, not with the axis: if a script sets 1 while the control
    // rests at 0, the 1 stays.
    if (scroll == fed_scroll_) return;
    fed_scroll_ = scroll;
    set_axis("Mouse Scroll Wheel", scroll);
}

void TouchAxis::describe(Describe<TouchAxis>& d) {
    d.field("name", &TouchAxis::name).field("value", &TouchAxis::value);
}

void TouchInput::describe(Describe<TouchInput>& d) {
    d.field("axes", &TouchInput::axes).op("SetAxis", &TouchInput::SetAxis);
}

} // namespace outpost
