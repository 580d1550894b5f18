#include "platform/render/device_events.h"

#include <SDL.h>

#include "platform/engine/world.h"
#include "platform/frontend/ad_screen.h"
#include "platform/frontend/ad_touch.h"
#include "platform/frontend/input_mapper.h"
#include "platform/frontend/ui_layout.h"
#include "platform/render/turn_card.h"

namespace outpost::render {

namespace {

constexpr int64_t kMousePointer = -1; // fingers have SDL's ids, which are never negative

void relayout(DeviceTarget& t) {
    layout_ui(t.world, t.window, t.ui, t.cutouts);
}

} // namespace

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
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) break;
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
        if (e.button.button == SDL_BUTTON_LEFT && to_ads &&
            t.ads.pointer(t.world, t.window, kMousePointer,
                          down ? PointerPhase::Down : PointerPhase::Up, pos, t.cutouts))
            break;
        if (full_screen_ad(t.world)) break;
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
        if (phase == PointerPhase::Down && full_screen_ad(t.world)) break;
        t.mapper.finger(id, phase, pos, t.ui);
        if (phase != PointerPhase::Move) relayout(t);
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) t.release_all();
        break;
    default:
        break;
    }
}

} // namespace outpost::render
