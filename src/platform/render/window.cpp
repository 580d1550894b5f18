#include "platform/render/window.h"

#include <SDL.h>

#include "platform/engine/world.h"
#include "platform/frontend/input_mapper.h"
#include "platform/frontend/ui_layout.h"

namespace outpost::render {

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const WindowOptions& o, std::string& err) {
    // Fingers and the mouse stay apart; the mapper decides when one stands in for the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        err = std::string("no video: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               o.size.x, o.size.y, flags);
    if (!window_) {
        err = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        err = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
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

void Window::pump(World& world, InputMapper* mapper, UiLayout& ui) {
    glm::ivec2 px = size();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Events come in window units; drawing and layout are in pixels.
    glm::vec2 to_px = ww > 0 && wh > 0 ? glm::vec2(px) / glm::vec2(ww, wh) : glm::vec2(1);
    if (mapper) mapper->set_window(glm::vec2(px));
    auto relayout = [&] { layout_ui(world, glm::vec2(px), ui); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closed_ = true;
        if (!mapper) continue;
        switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            mapper->key(SDL_GetScancodeName(e.key.keysym.scancode), e.type == SDL_KEYDOWN, ui);
            relayout();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            mapper->mouse_button(e.button.button == SDL_BUTTON_LEFT    ? 1
                                 : e.button.button == SDL_BUTTON_RIGHT ? 3
                                                                       : 2,
                                 e.type == SDL_MOUSEBUTTONDOWN,
                                 glm::vec2(e.button.x, e.button.y) * to_px, ui);
            relayout();
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mapper->mouse_motion(glm::vec2(e.motion.x, e.motion.y) * to_px,
                                 glm::vec2(e.motion.xrel, e.motion.yrel));
            break;
        case SDL_MOUSEWHEEL:
            mapper->wheel(static_cast<float>(
                e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            mapper->finger(static_cast<int64_t>(e.tfinger.fingerId), phase,
                           glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(px), ui);
            if (phase != PointerPhase::Move) relayout();
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) mapper->release_all();
            break;
        default:
            break;
        }
    }
    if (mapper && mapper->mouse_captured() != captured_) {
        captured_ = mapper->mouse_captured();
        SDL_SetRelativeMouseMode(captured_ ? SDL_TRUE : SDL_FALSE);
    }
}

} // namespace outpost::render
