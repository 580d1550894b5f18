/*
 * Turns key, mouse, touch and pad events into clicks on buttons and one value for each game
 * control. Events change what is held and add to the look and the scroll; write() then sums all of
 * it into the world's input. frame_done() must follow the write, or the same look and scroll would
 * count again in the next one. pad_frame() decides whether the pad plays the level or moves the
 * focus, and write() goes by its latest decision.
 */
#include "platform/frontend/input_mapper.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/frontend/key_bindings.h"
#include "platform/frontend/ui_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/stick_area.h"

namespace outpost {

namespace {

// The casts matter: tolower() is undefined for a negative char, which a byte past ASCII may be.
bool same_key(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Searched from the back, so of two clickable buttons with the same shortcut the later in the
// layout is taken.
Button* shortcut_button(const UiLayout& ui, std::string_view key) {
    for (auto it = ui.items.rbegin(); it != ui.items.rend(); ++it)
        if (Button* b = it->object->get_component<Button>())
            if (!b->shortcut.empty() && same_key(b->shortcut, key) && b->clickable()) return b;
    return nullptr;
}

// What a device reports (or a script makes up) reaches the game finite and on the window: a
// point far off it would drag the look or the stick as far, out of a float's range.
float within(float v, float lo, float hi) {
    // Only NaN differs from itself; a clamp alone would let it through, as its comparisons all
    // fail.
    return v != v ? lo : std::clamp(v, lo, hi);
}
// The farthest a mouse moves between two events, and the most notches of one turn of the
// wheel.
constexpr float kMaxMouseStep = 16384, kMaxNotches = 100;

} // namespace

glm::vec2 InputMapper::on_window(glm::vec2 p) const {
    return {within(p.x, 0, window_.x), within(p.y, 0, window_.y)};
}

void InputMapper::key(std::string_view name, bool down, const UiLayout& ui) {
    auto held = std::find_if(keys_.begin(), keys_.end(),
                             [&](const std::string& k) { return same_key(k, name); });
    if (!down) {
        if (held != keys_.end()) keys_.erase(held);
        return;
    }
    if (held != keys_.end()) return; // a repeat
    keys_.emplace_back(name);
    // The held mouse buttons go with the capture, since their releases no longer reach these
    // flags. The same press still clicks a button whose shortcut is Escape.
    if (same_key(name, "Escape") && captured_) {
        captured_ = false;
        left_held_ = right_held_ = false;
    }
    if (Button* b = shortcut_button(ui, name)) b->click();
}

// The mouse has three lives: as a finger its left button is a touch, captured its buttons are held
// for fire and zoom, and free it clicks buttons or, on empty ground, becomes captured.
void InputMapper::mouse_button(int button, bool down, glm::vec2 pos, const UiLayout& ui) {
    pos = on_window(pos);
    if (mouse_is_finger_) {
        if (button == 1)
            finger(kMouseFinger, down ? PointerPhase::Down : PointerPhase::Up, pos, ui);
        return;
    }
    if (captured_) {
        if (button == 1) left_held_ = down;
        if (button == 3) right_held_ = down;
        return;
    }
    if (button != 1) return;
    if (down) {
        if (Button* b = button_at(ui, pos)) {
            pointers_.push_back(on_button(kMouseClick, b, pos, ui));
        } else {
            captured_ = true; // this click only takes the mouse; it does not fire
        }
    } else {
        pointer_up(kMouseClick, pos, ui);
    }
}

// Factors on top of the settings' own speeds, kept as x for touch, y for the mouse and z for the
// pad.
void InputMapper::set_player_look(float touch, float mouse, float pad) {
    player_look_ = {touch, mouse, pad};
}

void InputMapper::mouse_motion(glm::vec2 pos, glm::vec2 delta) {
    pos = on_window(pos);
    delta = {within(delta.x, -kMaxMouseStep, kMaxMouseStep),
             within(delta.y, -kMaxMouseStep, kMaxMouseStep)};
    if (mouse_is_finger_) {
        pointer_move(kMouseFinger, pos);
        return;
    }
    if (captured_) {
        // Window y grows downwards and look y upwards, hence the minus.
        look_ += glm::vec2(delta.x, -delta.y) * (settings_.mouse_look * player_look_.y);
        look_device_ = LookDevice::Mouse;
    }
    pointer_move(kMouseClick, pos);
}

void InputMapper::wheel(float notches) {
    scroll_ += within(notches, -kMaxNotches, kMaxNotches) * settings_.scroll_per_notch;
}

void InputMapper::finger(int64_t id, PointerPhase phase, glm::vec2 pos, const UiLayout& ui) {
    pos = on_window(pos);
    switch (phase) {
    case PointerPhase::Down:
        pointer_down(id, pos, ui);
        break;
    case PointerPhase::Move:
        pointer_move(id, pos);
        break;
    case PointerPhase::Up:
        pointer_up(id, pos, ui);
        break;
    }
}

// Pointers are dropped rather than lifted, so no button is clicked.
void InputMapper::release_all() {
    keys_.clear();
    pointers_.clear();
    captured_ = left_held_ = right_held_ = false;
    pad_held_ = {};
    pad_axes_ = {};
}

void InputMapper::pad_button(PadButton b, bool down, const UiLayout& ui) {
    auto i = static_cast<size_t>(b);
    if (i >= pad_held_.size()) return;
    bool was = pad_held_[i];
    pad_held_[i] = down;
    // Only the change from up to down acts; the held state above is kept either way, for write()
    // to read.
    if (!down || was) return;
    pad_in_use_ = true;
    if (b == PadButton::Start) {
        if (Button* esc = shortcut_button(ui, "Escape")) esc->click();
        return;
    }
    // With the controls up, write() reads the buttons through their bindings instead.
    if (!controls_shown(ui)) pad_navigate(b, ui);
}

void InputMapper::pad_navigate(PadButton b, const UiLayout& ui) {
    switch (b) {
    case PadButton::South:
        if (Button* f = focus_.current(ui)) f->click();
        break;
    case PadButton::East:
        if (Button* esc = shortcut_button(ui, "Escape")) esc->click();
        break;
    case PadButton::DpadUp:
        focus_.move(ui, {0, -1});
        break;
    case PadButton::DpadDown:
        focus_.move(ui, {0, 1});
        break;
    case PadButton::DpadLeft:
        focus_.move(ui, {-1, 0});
        break;
    case PadButton::DpadRight:
        focus_.move(ui, {1, 0});
        break;
    default:
        break;
    }
}

void InputMapper::pad_axis(PadAxis a, float value) {
    auto i = static_cast<size_t>(a);
    // A bad value leaves the axis where it was.
    if (i >= pad_axes_.size() || !std::isfinite(value)) return;
    pad_axes_[i] = std::clamp(value, -1.0f, 1.0f);
    // Twice the dead zone, so that a worn stick resting a little off centre does not take over
    // from touch.
    if (std::fabs(value) > settings_.pad_dead_zone * 2) pad_in_use_ = true;
}

// Without this the last push of a pad that went away would count in every later write().
void InputMapper::pad_gone() {
    pad_held_ = {};
    pad_axes_ = {};
}

// Takes a stick's x axis and reads its y from the next place, so each pair must stay adjacent in
// PadAxis. With a dead zone of 0.2 a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, in the same
// direction.
glm::vec2 InputMapper::stick(PadAxis x) const {
    auto i = static_cast<size_t>(x);
    glm::vec2 v{pad_axes_[i], pad_axes_[i + 1]};
    float len = glm::length(v);
    float dz = settings_.pad_dead_zone;
    if (len <= dz) return {0, 0};
    // The travel past the dead zone, from nothing to a full push.
    return v / len * std::min(1.0f, (len - dz) / (1 - dz));
}

void InputMapper::pad_frame(const UiLayout& ui) {
    hud_ = controls_shown(ui);
    if (hud_ || !pad_in_use_) {
        // Forgetting the direction makes a stick that is still held over move the focus at once
        // when navigation resumes.
        nav_ = {0, 0};
        return;
    }
    glm::vec2 s = stick(PadAxis::LeftX);
    glm::ivec2 way{0, 0};
    if (glm::length(s) > 0.5f) {
        if (std::fabs(s.x) >= std::fabs(s.y))
            way.x = s.x > 0 ? 1 : -1;
        else
            way.y = s.y > 0 ? 1 : -1;
    }
    // A new direction starts the count again. Held, it moves the focus on calls 0, 24, 33, 42 and
    // so on, which are the times below at 60 calls a second.
    if (way != nav_) {
        nav_ = way;
        nav_frames_ = 0;
    }
    if (way == glm::ivec2(0)) return;
    // Once at once, then again after 0.4 s and every 0.15 s while the stick stays over.
    if (nav_frames_ == 0 || (nav_frames_ >= 24 && (nav_frames_ - 24) % 9 == 0))
        focus_.move(ui, glm::vec2(way));
    ++nav_frames_;
}

const Button* InputMapper::focus(const UiLayout& ui) {
    if (!pad_in_use_ || controls_shown(ui)) return nullptr;
    return focus_.current(ui);
}

// The result points into pointers_ and is good only until a pointer is added or removed.
InputMapper::Pointer* InputMapper::find(int64_t id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

// A button comes first, then the stick, then the look. One pointer at most has the stick: a second
// touch on its area turns the look in the right half and does nothing in the left, as does a left
// touch on empty ground.
void InputMapper::pointer_down(int64_t id, glm::vec2 pos, const UiLayout& ui) {
    pad_in_use_ = false;                   // a touch brings the on-screen controls back
    if (find(id)) pointer_up(id, pos, ui); // a lost release
    if (Button* b = button_at(ui, pos)) {
        pointers_.push_back(on_button(id, b, pos, ui));
        return;
    }
    bool on_stick = std::any_of(ui.items.begin(), ui.items.end(), [&](const UiItem& i) {
        return i.object->get_component<StickArea>() && i.box.contains(pos);
    });
    bool left = pos.x < window_.x * 0.5f;
    if (on_stick && std::none_of(pointers_.begin(), pointers_.end(),
                                 [](const Pointer& p) { return p.role == Role::Stick; }))
        pointers_.push_back({id, Role::Stick, nullptr, pos, pos});
    else if (!left)
        pointers_.push_back({id, Role::Look, nullptr, pos, pos});
}

void InputMapper::pointer_move(int64_t id, glm::vec2 pos) {
    Pointer* p = find(id);
    if (!p) return;
    if (p->role == Role::Look) {
        // Measured from the last place, so p->pos may be updated only after this.
        glm::vec2 d = pos - p->pos;
        look_ += glm::vec2(d.x, -d.y) * (settings_.touch_look * player_look_.x);
        look_device_ = LookDevice::Touch;
    }
    p->pos = pos;
    slide(*p);
}

// A sliding button's box is kept from the press, so the whole drag is measured against the same
// place. The value is set at once, without waiting for a move.
InputMapper::Pointer InputMapper::on_button(int64_t id, Button* b, glm::vec2 pos,
                                            const UiLayout& ui) {
    Pointer p{id, Role::Button, b, pos, pos};
    if (const UiItem* i = b->slides ? ui.find(&b->object()) : nullptr) p.box = i->box;
    slide(p);
    return p;
}

void InputMapper::slide(Pointer& p) {
    Button* b = p.role == Role::Button ? p.button.get() : nullptr;
    if (!b || !b->slides || !(p.box.size.x > 0)) return;
    // In a box that starts at 100 and is 200 wide, a pointer at 150 gives 0.25; past either end it
    // stays at 0 or 1.
    b->slid_to = std::clamp((p.pos.x - p.box.pos.x) / p.box.size.x, 0.0f, 1.0f);
}

void InputMapper::pointer_up(int64_t id, glm::vec2 pos, const UiLayout& ui) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    // Copied and removed before the click, so whatever the click sets off finds this pointer
    // already up.
    Pointer p = *it;
    pointers_.erase(it);
    p.pos = pos;
    slide(p);
    if (p.role != Role::Button) return;
    Button* b = p.button.get();
    // Sliding off a button before letting go cancels the click.
    if (b && button_at(ui, pos) == b) b->click();
}

// Every source adds to a local table first and the sums are brought into range at the end, so
// keys, stick and pad can work together and opposite pushes cancel.
void InputMapper::write(World& world) {
    std::array<glm::vec2, InputState::kCount> v{};
    auto at = [&](Control c) -> glm::vec2& { return v[static_cast<size_t>(c)]; };
    for (const std::string& k : keys_)
        for (const KeyBinding& b : key_bindings())
            if (same_key(b.key, k)) at(b.control)[b.axis] += b.value;
    if (Stick s = stick(); s.active && s.radius > 0) {
        // Counted in radii and cut to a length of 1: with a radius of 100, a finger 200 to the
        // right is a full push, not a double one.
        glm::vec2 off = (s.pos - s.origin) / s.radius;
        off.y = -off.y;
        float len = glm::length(off);
        if (len > 1) off /= len;
        at(Control::Move) += off;
    }
    if (captured_) {
        if (left_held_) at(Control::Fire).x = 1;
        if (right_held_) at(Control::Zoom).x = 1;
    }
    for (const Pointer& p : pointers_) {
        Button* b = p.button.get();
        if (p.role != Role::Button || !b || b->control.empty() || !b->clickable()) continue;
        Control c;
        if (InputState::find(b->control, c)) {
            at(c).x = 1;
        } else if (reported_.insert(b->object().serial()).second) {
            // The insert succeeds once for each object, so a wrong name is logged once and not in
            // every frame.
            world.log().write("error: button '" + b->object().path() + "': unknown control '" +
                              b->control + "' (controls: " + InputState::names() + ")");
        }
    }
    // The pad in a level; elsewhere it only works the focus.
    if (hud_) {
        for (const PadBinding& b : pad_bindings())
            if (pad_held_[static_cast<size_t>(b.button)]) at(b.control)[b.axis] += b.value;
        glm::vec2 move = stick(PadAxis::LeftX);
        at(Control::Move) += glm::vec2(move.x, -move.y);
        // Squared, so that a little push aims finely and a full one turns fast.
        glm::vec2 turn = stick(PadAxis::RightX);
        // A half push turns at a quarter of the speed.
        turn = glm::vec2(turn.x, -turn.y) * glm::length(turn);
        if (turn != glm::vec2(0)) {
            at(Control::Look) += turn * (settings_.pad_look * player_look_.z);
            look_device_ = LookDevice::Pad;
        }
        if (pad_axes_[static_cast<size_t>(PadAxis::RightTrigger)] > settings_.trigger_pull)
            at(Control::Fire).x = 1;
        if (pad_axes_[static_cast<size_t>(PadAxis::LeftTrigger)] > settings_.trigger_pull)
            at(Control::Zoom).x = 1;
    }
    at(Control::Look) += look_;
    at(Control::Scroll).x += scroll_;
    // Each control is set, those nobody touched from 0, so nothing lingers from the last write.
    for (int i = 0; i < InputState::kCount; ++i) {
        glm::vec2 x = v[static_cast<size_t>(i)];
        auto c = static_cast<Control>(i);
        world.input().set(c, InputState::in_range(c, x.x), InputState::in_range(c, x.y));
    }
}

// Clears only what was summed from movement; held keys, pointers and pad state last until their
// release.
void InputMapper::frame_done() {
    look_ = {0, 0};
    scroll_ = 0;
}

// True from press to release, even while the pointer has strayed off the button.
bool InputMapper::holds(const Button* b) const {
    return b && std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) {
               return p.role == Role::Button && p.button.get() == b;
           });
}

InputMapper::Stick InputMapper::stick() const {
    Stick s;
    for (const Pointer& p : pointers_)
        if (p.role == Role::Stick) {
            s.active = true;
            s.origin = p.origin;
            s.pos = p.pos;
        }
    // A share of the window's height, filled in even when no finger is on the stick: 0.1 of 720 is
    // 72 pixels.
    s.radius = settings_.stick_radius * window_.y;
    return s;
}

} // namespace outpost
