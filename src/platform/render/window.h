#pragma once
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace outpost {
class InputMapper;
class World;
struct UiLayout;
} // namespace outpost

namespace outpost::render {

struct WindowOptions {
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Outpost";
};

// An SDL window with an OpenGL 3.3 core context current on this thread.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open(const WindowOptions& o, std::string& err);
    glm::ivec2 size() const; // drawable pixels

    // Takes the events since the last call. With a mapper they drive it (and `ui`, laid out
    // anew after each event that may have clicked a button, so a click that changes the
    // scene never leaves the layout pointing at removed objects); without one only the
    // window's own events count.
    void pump(World& world, InputMapper* mapper, UiLayout& ui);
    bool closed() const { return closed_; }
    void present();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool closed_ = false;
    bool captured_ = false;
};

} // namespace outpost::render
