/*
 * Turns wanted controls into made-up SDL events and feeds them to route_event(). controls() is the
 * per-frame entry: it compares what is wanted with what is already held and sends events for the
 * differences, through keys() or fingers() according to the kind. The held state in the members
 * must therefore match what has been sent, and let_go() clears it under a full-screen ad. press()
 * and close_ad() are single taps or clicks that go through touch_at().
 */
#include "platform/render/device_hands.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/frontend/ad_screen.h"
#include "platform/frontend/input_mapper.h"
#include "platform/frontend/ui_layout.h"
#include "platform/render/device_events.h"
#include "platform/render/made_events.h"
#include "platform/ui/button.h"

namespace outpost::render {

namespace {

// Fingers by what they do; a tap on a button takes one of its own.
constexpr int64_t kTapFinger = 0;
constexpr int64_t kStickFinger = 1;
constexpr int64_t kLookFinger = 2;
constexpr int64_t kFireFinger = 3;
constexpr int64_t kJumpFinger = 4;
constexpr int64_t kUseFinger = 5;
constexpr int64_t kReloadFinger = 6;

// About the sine of 22.5 degrees, which splits the circle into eight equal directions. A full push
// of (0.5, 0.87) holds both D and W, while (0.3, 0.95) holds W alone.
constexpr float kPush = 0.38f; // of a full push: past it a moving key is held (22.5 degrees)

} // namespace

bool DeviceHands::press(const SceneObject& object) {
    // The layout is renewed first, since the boxes may date from before the world last changed and
    // the tap would land beside the button.
    layout_ui(t_.world, t_.window, t_.ui, t_.cutouts);
    const UiItem* item = t_.ui.find(&object);
    if (!item) return false;
    touch_at(item->box.centre());
    return true;
}

bool DeviceHands::close_ad() {
    AdScreen ad = ad_screen(t_.world, t_.window, t_.cutouts);
    if (!ad.full) return false;
    touch_at(ad.close.centre());
    return true;
}

void DeviceHands::touch_at(glm::vec2 p) {
    if (kind_ == Kind::Touch) {
        finger(kTapFinger, SDL_FINGERDOWN, p);
        finger(kTapFinger, SDL_FINGERUP, p);
        return;
    }
    // A mouse taken for looking fires where it clicks: Escape gives the pointer back first.
    if (t_.mapper.mouse_captured()) {
        key("Escape", true);
        key("Escape", false);
    }
    mouse_to(p);
    mouse_button(true);
    mouse_button(false);
}

void DeviceHands::controls(const InputState& wanted) {
    // A full-screen ad covers the game; the mapper lets go of everything under it too.
    if (full_screen_ad(t_.world)) {
        let_go();
        return;
    }
    if (kind_ == Kind::Keys)
        keys(wanted);
    else
        fingers(wanted);
}

void DeviceHands::keys(const InputState& wanted) {
    glm::vec2 move = wanted.axis2(Control::Move);
    hold_key("W", move.y > kPush);
    hold_key("S", move.y < -kPush);
    hold_key("D", move.x > kPush);
    hold_key("A", move.x < -kPush);
    hold_key("Left Shift", wanted.held(Control::Sprint));
    hold_key("C", wanted.held(Control::Crouch));
    hold_key("Space", wanted.held(Control::Jump));
    hold_key("F", wanted.held(Control::Use));
    hold_key("R", wanted.held(Control::Reload));

    glm::vec2 look = wanted.axis2(Control::Look);
    bool fire = wanted.held(Control::Fire);
    if (!t_.mapper.mouse_captured()) {
        // A free mouse is not firing, whatever was held before. Clearing this lets the end of the
        // function press the button anew after the capturing click, in the same call.
        fire_held_ = false;
        if (!fire && look == glm::vec2(0.0f)) return;
        // A click beside the buttons takes the mouse for looking; it does not fire.
        mouse_to(t_.window * 0.5f);
        mouse_button(true);
        mouse_button(false);
    }
    float per_px = t_.mapper.settings().mouse_look;
    if (look != glm::vec2(0.0f) && per_px > 0) {
        // Turns the wanted angle into pixels, with y flipped because the screen's y grows
        // downwards. Events carry whole pixels, so the rest is kept: 2.4 sends 2 and leaves 0.4,
        // and the next 2.4 makes 2.8, which sends 3 and leaves -0.2. Without that, slow turns
        // would be rounded away.
        glm::vec2 px = glm::vec2(look.x, -look.y) / per_px + look_left_;
        glm::vec2 whole(std::round(px.x), std::round(px.y));
        look_left_ = px - whole;
        // The movement is relative: mouse_ itself stays put, so looking around cannot run into the
        // window's edge.
        if (whole != glm::vec2(0.0f)) route_event(mouse_motion_event(mouse_, whole), t_);
    }
    if (fire != fire_held_) mouse_button(fire);
    fire_held_ = fire;
}

void DeviceHands::fingers(const InputState& wanted) {
    glm::vec2 w = t_.window;
    layout_ui(t_.world, w, t_.ui, t_.cutouts);

    glm::vec2 move = wanted.axis2(Control::Move);
    if (glm::length(move) > 0.05f) {
        if (!stick_) {
            stick_origin_ = {w.x * 0.2f, w.y * 0.68f};
            finger(kStickFinger, SDL_FINGERDOWN, stick_origin_);
            stick_ = true;
        }
        // The radius is a share of the window's height. The factor 0.999 keeps the thumb of a full
        // push just inside it.
        float radius = t_.mapper.settings().stick_radius * w.y;
        finger(kStickFinger, SDL_FINGERMOTION,
               stick_origin_ + glm::vec2(move.x, -move.y) * radius * 0.999f);
    } else if (stick_) {
        finger(kStickFinger, SDL_FINGERUP, stick_origin_);
        stick_ = false;
    }

    glm::vec2 look = wanted.axis2(Control::Look);
    float per_px = t_.mapper.settings().touch_look;
    glm::vec2 rest{w.x * 0.62f, w.y * 0.35f};
    if (look != glm::vec2(0.0f) && per_px > 0) {
        glm::vec2 d = glm::vec2(look.x, -look.y) / per_px;
        if (!look_) {
            finger(kLookFinger, SDL_FINGERDOWN, rest);
            look_at_ = rest;
            look_ = true;
        }
        glm::vec2 to = look_at_ + d;
        // A thumb at the edge of its half lifts and goes down again near the middle.
        if (to.x < w.x * 0.52f || to.x > w.x - 4 || to.y < w.y * 0.1f || to.y > w.y - 4) {
            finger(kLookFinger, SDL_FINGERUP, look_at_);
            finger(kLookFinger, SDL_FINGERDOWN, rest);
            look_at_ = rest;
            // The jump back to the resting point is a lift and a new touch, not a drag, so it
            // turns nothing; the wanted movement is then made from there in full.
            to = rest + d;
        }
        finger(kLookFinger, SDL_FINGERMOTION, to);
        look_at_ = to;
    } else if (look_ && !wanted.held(Control::Fire) && move == glm::vec2(0.0f)) {
        // Reached only when the player neither looks, fires nor moves. During a fight the thumb
        // stays down between turns instead of tapping the screen again and again.
        finger(kLookFinger, SDL_FINGERUP, look_at_);
        look_ = false;
    }

    hold_button(Control::Fire, wanted.held(Control::Fire), kFireFinger, fire_);
    hold_button(Control::Jump, wanted.held(Control::Jump), kJumpFinger, jump_);
    hold_button(Control::Use, wanted.held(Control::Use), kUseFinger, use_);
    hold_button(Control::Reload, wanted.held(Control::Reload), kReloadFinger, reload_);
}

void DeviceHands::hold_button(Control c, bool want, int64_t id, bool& held) {
    // Sends nothing while the state is as wanted. When no button matches, `held` stays false, so
    // the search is repeated at the next call and succeeds once the button appears.
    if (want == held) return;
    if (!want) {
        finger(id, SDL_FINGERUP, glm::vec2(-1.0f));
        held = false;
        return;
    }
    std::string_view name = InputState::name_of(c);
    // Searched from the end, so that of two matching buttons the one later in the layout gets the
    // press.
    for (auto it = t_.ui.items.rbegin(); it != t_.ui.items.rend(); ++it)
        if (const Button* b = it->object->get_component<Button>())
            if (b->control == name && b->clickable()) {
                // Routing the press lays out t_.ui again, which can replace the items being
                // walked. Neither `it` nor `b` may be used after this, hence the return.
                finger(id, SDL_FINGERDOWN, it->box.centre());
                held = true;
                return;
            }
    // no such button on screen: a touch screen cannot do it here
}

void DeviceHands::let_go() {
    // Walks a copy, because key() erases each released name from keys_; walking keys_ itself would
    // leave the loop and the name pointing at erased elements.
    for (const std::string& k : std::vector<std::string>(keys_)) key(k.c_str(), false);
    if (fire_held_) mouse_button(false);
    fire_held_ = false;
    // A leftover part of a pixel belongs to the look that was interrupted and must not nudge the
    // next one.
    look_left_ = {0, 0};
    glm::vec2 off(-1.0f);
    if (stick_) finger(kStickFinger, SDL_FINGERUP, off);
    if (look_) finger(kLookFinger, SDL_FINGERUP, off);
    stick_ = look_ = false;
    for (auto [id, held] : {std::pair{kFireFinger, &fire_}, std::pair{kJumpFinger, &jump_},
                            std::pair{kUseFinger, &use_}, std::pair{kReloadFinger, &reload_}}) {
        if (*held) finger(id, SDL_FINGERUP, off);
        *held = false;
    }
}

void DeviceHands::key(const char* name, bool down) {
    SDL_Event e = key_event(SDL_GetScancodeFromName(name), down);
    auto it = std::find(keys_.begin(), keys_.end(), name);
    if (down && it == keys_.end()) keys_.emplace_back(name);
    if (!down && it != keys_.end()) keys_.erase(it);
    route_event(e, t_);
}

void DeviceHands::hold_key(const char* name, bool want) {
    // Sending only changes matters: a second press of a held key would look like a new press to
    // the mapper, as these events stand for a person's own.
    bool held = std::find(keys_.begin(), keys_.end(), name) != keys_.end();
    if (want != held) key(name, want);
}

void DeviceHands::mouse_to(glm::vec2 p) {
    // A negative x means the mouse has not been placed yet. It starts mid-window, so that the
    // first relative movement is not measured from (-1, -1).
    if (mouse_.x < 0) mouse_ = t_.window * 0.5f;
    SDL_Event e = mouse_motion_event(p, p - mouse_);
    mouse_ = p;
    route_event(e, t_);
}

void DeviceHands::mouse_button(bool down) {
    if (mouse_.x < 0) mouse_ = t_.window * 0.5f;
    route_event(mouse_button_event(SDL_BUTTON_LEFT, down, mouse_), t_);
}

void DeviceHands::finger(int64_t id, uint32_t type, glm::vec2 at) {
    route_event(finger_event(id, type, at, t_.window), t_);
}

} // namespace outpost::render
