#pragma once
#include <string>

namespace outpost::render {

// Why a window cannot be shown through SDL's video as it stands, or "" when it can:
// before SDL's video starts, an X connection asked to draw through the server (indirect
// GLX, which Xlib ends the process over when the server refuses it, and which gives no
// OpenGL 3.3 core context when it does not); after, a driver that shows nothing (no
// display to open the window on) that nobody asked for by name in SDL_VIDEODRIVER.
std::string refusal_before_video();
std::string refusal_of_driver();

} // namespace outpost::render
