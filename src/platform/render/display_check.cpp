/*
 * Finds out, in two steps around the start of SDL's video, why no usable window can be had.
 * refusal_before_video() looks at the environment alone and must run before an X connection is
 * made; refusal_of_driver() asks SDL which driver it chose and tells something only after video
 * has started. An empty string means no objection.
 */
#include "platform/render/display_check.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace outpost::render {

namespace {

// As Mesa reads a boolean from the environment.
bool env_true(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return false;
    std::string s;
    // Lower case makes "TRUE" and "Yes" count too. The cast is needed because tolower() is
    // undefined for negative char values.
    for (const char* c = v; *c; ++c)
        s += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return s == "1" || s == "true" || s == "y" || s == "yes";
}

// Whether the SDL_VIDEODRIVER hint (a name, or names separated by commas) names `driver`.
bool asked_for(std::string_view driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view list = hint ? hint : "";
    while (!list.empty()) {
        // With "x11,offscreen" the first round compares "x11", then drops it with its comma and
        // compares "offscreen". Without a comma, npos makes substr() take the whole rest.
        size_t comma = list.find(',');
        if (list.substr(0, comma) == driver) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

} // namespace

std::string refusal_before_video() {
    if (env_true("LIBGL_ALWAYS_INDIRECT"))
        return "LIBGL_ALWAYS_INDIRECT asks for OpenGL drawn by the X server, which gives no "
               "OpenGL 3.3 core context (and a server that refuses it ends the program inside "
               "Xlib): unset it to draw on this machine";
    return {};
}

std::string refusal_of_driver() {
    // SDL gives null while video is not started; that becomes an empty name, which matches no
    // hidden driver and so raises no refusal.
    const char* d = SDL_GetCurrentVideoDriver();
    std::string_view driver = d ? d : "";
    if ((driver == "offscreen" || driver == "dummy") && !asked_for(driver))
        return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY leads to "
               "one): `outpost autoplay` plays without a display, and SDL_VIDEODRIVER=offscreen "
               "asks for a window that is not shown";
    return {};
}

} // namespace outpost::render
