/*
 * Turns button presses and slider drags into stored settings and draws the stored value back.
 * Steps, choices and drags all end in write(), which hands the value to write_setting() and
 * redraws only once the store has taken it. No copy of the value is kept here: value() reads the
 * store afresh each time. In a frame, follow_slide() runs before show(), so a drag is drawn in the
 * frame that stores it.
 */
#include "platform/settings/setting_control.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace outpost {

namespace {

void paint(SceneObject* o, glm::vec4 ground, glm::vec4 ink) {
    if (!o) return;
    if (Image* i = o->get_component<Image>()) i->color = ground;
    if (Text* t = o->get_component<Text>()) t->color = ink;
}

} // namespace

int SettingControl::value() {
    const SettingRule* s = find_setting(key);
    return s ? read_setting(world().prefs(), world().log(), *s) : 0;
}

// A refused or lost write is logged and neither counted nor drawn. An accepted one counts even
// when the value is the same as before.
void SettingControl::write(int v) {
    std::string err;
    if (!write_setting(world().prefs(), key, v, err)) {
        world().log().write("error: setting " + key + ": " + err);
        return;
    }
    ++writes;
    show();
}

void SettingControl::step(int by) {
    const SettingRule* s = find_setting(key);
    if (!s || by == 0) return;
    int now = value();
    // Here only the sign of `by` matters. With 30 and 60 allowed, step(5) from 30 gives 60, and
    // another stays at 60.
    if (!s->only.empty()) {
        // the next value it may hold that way, none past the last
        auto at = std::find(s->only.begin(), s->only.end(), now);
        long long i = (at - s->only.begin()) + (by > 0 ? 1 : -1);
        i = std::clamp<long long>(i, 0, static_cast<long long>(s->only.size()) - 1);
        write(s->only[static_cast<size_t>(i)]);
        return;
    }
    // The sum is made in long long so that a large `by` can't overflow before the clamp: 395 + 10
    // under a top of 400 gives 400.
    long long next = static_cast<long long>(now) + by;
    write(static_cast<int>(std::clamp<long long>(next, s->lo, s->hi)));
}

void SettingControl::follow_slide() {
    Button* b = slide.get() ? slide.get()->get_component<Button>() : nullptr;
    const SettingRule* s = find_setting(key);
    if (!b || !s || !s->only.empty() || b->slid_to < 0) return;
    float share = std::clamp(b->slid_to, 0.0f, 1.0f);
    // A negative slid_to means no drag is waiting, so resetting it makes each drag count once.
    b->slid_to = -1;
    int unit = std::max(1, snap);
    // Rounds to whole snaps from lo, which may overshoot hi. For 10 to 400 with snap 20, a share
    // of 1 gives 19.5, rounded to 20 snaps, so 410, clamped to 400.
    long long steps =
        std::llround(share * static_cast<float>(s->hi - s->lo) / static_cast<float>(unit));
    int v = static_cast<int>(std::clamp<long long>(s->lo + steps * unit, s->lo, s->hi));
    // Skipping an unchanged value keeps a resting drag from writing to the store every frame.
    if (v != value()) write(v);
}

void SettingControl::choose(int v) {
    write(v);
}

void SettingControl::show() {
    const SettingRule* s = find_setting(key);
    if (!s) return;
    int v = value();
    if (SceneObject* o = readout.get())
        if (Text* t = o->get_component<Text>()) {
            size_t i = static_cast<size_t>(v - s->lo);
            t->text = i < words.size() ? words[i] : std::to_string(v) + "%";
        }
    // The fill is the value's place between lo and hi: 100 in 10 to 400 fills 90/390, about 0.23.
    // A range of one value fills the bar and avoids dividing by zero.
    if (SceneObject* o = bar.get())
        if (Image* i = o->get_component<Image>())
            i->set_fill(s->hi > s->lo
                            ? static_cast<float>(v - s->lo) / static_cast<float>(s->hi - s->lo)
                            : 1.0f);
    for (size_t i = 0; i < choices.size() && i < values.size(); ++i) {
        bool lit = values[i] == v;
        paint(choices[i].get(), lit ? lit_ground : ground, lit ? lit_ink : ink);
    }
}

void SettingControl::describe(Describe<SettingControl>& d) {
    d.field("key", &SettingControl::key)
        .field("readout", &SettingControl::readout)
        .field("bar", &SettingControl::bar)
        .field("slide", &SettingControl::slide)
        .field("snap", &SettingControl::snap)
        .field("words", &SettingControl::words)
        .field("choices", &SettingControl::choices)
        .field("values", &SettingControl::values)
        .field("ground", &SettingControl::ground)
        .field("ink", &SettingControl::ink)
        .field("lit_ground", &SettingControl::lit_ground)
        .field("lit_ink", &SettingControl::lit_ink)
        .field("writes", &SettingControl::writes);
    d.op("step", &SettingControl::step)
        .op("choose", &SettingControl::choose)
        .op("value", &SettingControl::value);
}

} // namespace outpost
