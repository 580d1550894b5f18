/*
 * Opens an SDL window with a GL context, swaps its buffers, and turns SDL's event queue into
 * window state and device input. open() has to succeed before size(), present() or pump() is
 * called, as these hand window_ straight to SDL. Given devices, pump() first refreshes their
 * window size and scale, then routes the queued events, then matches the mouse mode to what the
 * mapper wants. When open() fails, the reason is in err and whatever was already made stays in the
 * members for the destructor to release.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include "platform/frontend/input_mapper.h"
#include "platform/render/device_events.h"
#include "platform/render/display_check.h"
#include "platform/render/gl.h"

namespace outpost::render {

Window::~Window() {
    // The context goes before the window it was made for, and the video subsystem last, since both
    // depend on it.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const WindowOptions& o, std::string& err) {
    // Fingers and the mouse stay apart; the mapper decides when one stands in for the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // An empty refusal means go on. This check runs before SDL's video starts, the next one after
    // it.
    if (err = refusal_before_video(); !err.empty()) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        err = std::string("no video: ") + SDL_GetError();
        return false;
    }
    if (err = refusal_of_driver(); !err.empty()) return false;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas to the screen; the drawable follows it, in device pixels.
    flags |= SDL_WINDOW_RESIZABLE;
#endif
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               o.size.x, o.size.y, flags);
    if (!window_) {
        err = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        err = std::string("no ") + kGlName + " context: " + SDL_GetError();
        return false;
    }
#ifndef __EMSCRIPTEN__
    // The browser's frame callback paces the picture itself.
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
#endif
    return true;
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

void Window::pump(DeviceTarget* devices) {
    glm::ivec2 px = size();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (devices) {
        // Set before the events are polled, so that this call's events are routed with the current
        // size and scale. A 1280x720 window with a 2560x1440 drawable gives a factor of 2 on both
        // axes; a window with a zero side gets 1, which avoids dividing by zero.
        devices->set_window(glm::vec2(px));
        // Events come in window units; drawing and layout are in pixels.
        devices->to_px = ww > 0 && wh > 0 ? glm::vec2(px) / glm::vec2(ww, wh) : glm::vec2(1);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closed_ = true;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimized_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
                minimized_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            default:
                break;
            }
        }
        // Window events are passed on too, after the flags above have taken them in.
        if (devices) route_event(e, *devices);
    }
    // Compared once the queue is empty, so a capture change made during routing takes effect in
    // this same call; SDL is told only when the wish differs from captured_.
    if (devices && devices->mapper.mouse_captured() != captured_) {
        captured_ = devices->mapper.mouse_captured();
        SDL_SetRelativeMouseMode(captured_ ? SDL_TRUE : SDL_FALSE);
    }
}

} // namespace outpost::render
