#pragma once
#include <SDL.h>

#include <cstdint>

#include <glm/glm.hpp>

namespace outpost::render {

// Events as SDL would send them, for hands and scripts that work the devices in place of a
// person. Points are drawable pixels of the window, top left 0 0.
SDL_Event key_event(SDL_Scancode code, bool down);
SDL_Event mouse_motion_event(glm::vec2 at, glm::vec2 moved);
SDL_Event mouse_button_event(Uint8 button, bool down, glm::vec2 at);
// SDL gives a finger's place as a part of the window's width and height.
SDL_Event finger_event(int64_t id, Uint32 type, glm::vec2 at, glm::vec2 window);

} // namespace outpost::render
