/*
 * Fills in SDL key, mouse and finger events and returns them without putting them in SDL's queue.
 * Each starts zeroed, so fields not set here read as 0.
 */
#include "platform/render/made_events.h"

namespace outpost::render {

SDL_Event key_event(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Only the scancode is set; the keysym's sym stays 0.
    e.key.keysym.scancode = code;
    return e;
}

// The casts drop fractions, so a move of 0.6 pixels becomes 0.
SDL_Event mouse_motion_event(glm::vec2 at, glm::vec2 moved) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
    e.motion.xrel = static_cast<Sint32>(moved.x);
    e.motion.yrel = static_cast<Sint32>(moved.y);
    return e;
}

SDL_Event mouse_button_event(Uint8 button, bool down, glm::vec2 at) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    return e;
}

// Both window sides must be non-zero: x 320 in a window 640 wide gives 0.5.
SDL_Event finger_event(int64_t id, Uint32 type, glm::vec2 at, glm::vec2 window) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = at.x / window.x;
    e.tfinger.y = at.y / window.y;
    return e;
}

} // namespace outpost::render
