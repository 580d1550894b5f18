/*
 * Sends SDL's input events to whoever should have them. route_event() drops everything while the
 * window is upright, then gives an open touch editor the input, then offers pointers to the ads,
 * and passes what they do not take to the mapper or the gamepads. Positions become drawable pixels
 * on the way, so the receivers share one coordinate space. After events that can press a button
 * the interface is laid out again, so that the next event meets current boxes.
 */
#include "platform/render/device_events.h"

#include <SDL.h>

#include "platform/engine/world.h"
#include "platform/frontend/ad_screen.h"
#include "platform/frontend/ad_touch.h"
#include "platform/frontend/input_mapper.h"
#include "platform/frontend/touch_editor.h"
#include "platform/frontend/ui_layout.h"
#include "platform/render/gamepads.h"
#include "platform/render/turn_card.h"

namespace outpost::render {

namespace {

constexpr int64_t kMousePointer = -1; // fingers have SDL's ids, which are never negative
constexpr int64_t kPadPointer = -3;   // a gamepad's press on a full-screen ad's close box

// Under a full-screen ad the pad's confirm and back buttons press its close box, as a touch
// would: nothing else of the pad reaches the game.
void pad_on_ad(const SDL_Event& e, DeviceTarget& t) {
    auto b = static_cast<PadButton>(e.cbutton.button);
    if (b != PadButton::South && b != PadButton::East) return;
    AdScreen ad = ad_screen(t.world, t.window, t.cutouts);
    if (!ad.full) return;
    t.ads.pointer(t.world, t.window, kPadPointer,
                  e.type == SDL_CONTROLLERBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                  ad.close.centre(), t.cutouts);
}

void relayout(DeviceTarget& t) {
    layout_ui(t.world, t.window, t.ui, t.cutouts);
}

// The editor takes the mouse's left button and every finger; Escape cancels it.
void to_editor(const SDL_Event& e, DeviceTarget& t) {
    TouchEditor& ed = *t.editor;
    switch (e.type) {
    case SDL_KEYDOWN:
        if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) ed.close();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also makes mouse events out of touches, marked with this id. The finger events below
        // already bring those touches, so taking both would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        ed.pointer(kMousePointer,
                   e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                   glm::vec2(e.button.x, e.button.y) * t.to_px);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        ed.pointer(kMousePointer, PointerPhase::Move, glm::vec2(e.motion.x, e.motion.y) * t.to_px);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        // SDL gives finger positions as fractions of the window, unlike the mouse's window units:
        // (0.5, 0.5) in a 1920 by 1080 window is (960, 540).
        ed.pointer(static_cast<int64_t>(e.tfinger.fingerId),
                   e.type == SDL_FINGERDOWN ? PointerPhase::Down
                   : e.type == SDL_FINGERUP ? PointerPhase::Up
                                            : PointerPhase::Move,
                   glm::vec2(e.tfinger.x, e.tfinger.y) * t.window);
        break;
    default:
        break;
    }
}

} // namespace

// The mapper keeps a size of its own, so a change made to `window` alone would leave the two
// measuring positions differently.
void DeviceTarget::set_window(glm::vec2 px) {
    window = px;
    mapper.set_window(px);
}

void DeviceTarget::release_all() {
    mapper.release_all();
    ads.release_all();
}

void route_event(const SDL_Event& e, DeviceTarget& t) {
    // Upright, the window shows only the card that asks for it to be turned.
    if (upright(t.window)) return;
    if (t.editor && t.editor->is_open()) {
        // The switch in route_event() is not reached while the editor is open, so the loss of
        // focus has to be handled here as well.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            t.release_all();
        to_editor(e, t);
        return;
    }
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) break;
        // Only presses stop at the ad. A release goes through, so that a key held since before the
        // ad appeared does not stay down in the mapper.
        if (e.type == SDL_KEYDOWN && full_screen_ad(t.world)) break;
        t.mapper.key(SDL_GetScancodeName(e.key.keysym.scancode), e.type == SDL_KEYDOWN, t.ui);
        relayout(t);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        glm::vec2 pos = glm::vec2(e.button.x, e.button.y) * t.to_px;
        // A captured mouse aims and fires; only a full-screen ad takes its clicks then.
        bool to_ads = !t.mapper.mouse_captured() || full_screen_ad(t.world);
        // The order of the conditions counts: with the mouse captured and no full-screen ad, the
        // ads are not even asked, and the click goes on to the mapper as fire.
        if (e.button.button == SDL_BUTTON_LEFT && to_ads &&
            t.ads.pointer(t.world, t.window, kMousePointer,
                          down ? PointerPhase::Down : PointerPhase::Up, pos, t.cutouts))
            break;
        // Reached under a full-screen ad by the other buttons and by left clicks the ad did not
        // take; the game beneath must not get them.
        if (full_screen_ad(t.world)) break;
        // The mapper's numbers are 1 for left, 3 for right and 2 for whatever else, so side
        // buttons count as the middle one.
        t.mapper.mouse_button(e.button.button == SDL_BUTTON_LEFT    ? 1
                              : e.button.button == SDL_BUTTON_RIGHT ? 3
                                                                    : 2,
                              down, pos, t.ui);
        relayout(t);
        break;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        glm::vec2 pos = glm::vec2(e.motion.x, e.motion.y) * t.to_px;
        if (t.ads.pointer(t.world, t.window, kMousePointer, PointerPhase::Move, pos, t.cutouts))
            break;
        t.mapper.mouse_motion(pos, glm::vec2(e.motion.xrel, e.motion.yrel));
        break;
    }
    case SDL_MOUSEWHEEL:
        if (full_screen_ad(t.world)) break;
        // A system with reversed scrolling reports the opposite sign and says so; turning it back
        // gives the mapper one direction everywhere.
        t.mapper.wheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y
                                                                                      : e.wheel.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                             : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                      : PointerPhase::Move;
        auto id = static_cast<int64_t>(e.tfinger.fingerId);
        glm::vec2 pos = glm::vec2(e.tfinger.x, e.tfinger.y) * t.window;
        if (t.ads.pointer(t.world, t.window, id, phase, pos, t.cutouts)) break;
        // As with keys, only a new touch is stopped. A finger that was down before the ad came can
        // still move and lift, so the mapper can finish with it.
        if (phase == PointerPhase::Down && full_screen_ad(t.world)) break;
        t.mapper.finger(id, phase, pos, t.ui);
        // A drag sends many moves and does not click a button, so the layout is renewed for
        // presses and lifts alone.
        if (phase != PointerPhase::Move) relayout(t);
        break;
    }
    case SDL_WINDOWEVENT:
        // Releases that happen while another window has the focus may not arrive here, and what
        // was held would stay held.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) t.release_all();
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (full_screen_ad(t.world)) {
            pad_on_ad(e, t);
            break;
        }
        if (!t.pads) break;
        t.pads->event(e, t.mapper, t.ui);
        relayout(t);
        break;
    default:
        // Other controller events, such as stick movement or a pad being plugged in, come this
        // way, under a full-screen ad too.
        if (t.pads) t.pads->event(e, t.mapper, t.ui);
        break;
    }
}

} // namespace outpost::render
