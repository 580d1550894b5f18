#pragma once
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace outpost::render {

struct DeviceTarget;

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

    // Takes the events since the last call. With devices they go there (see route_event());
    // without, only the window's own events count.
    void pump(DeviceTarget* devices);
    bool closed() const { return closed_; }
    // As the window's events last said: put away (minimised or hidden), and holding the
    // keyboard's focus.
    bool minimized() const { return minimized_; }
    bool focused() const { return focused_; }
    void present();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool closed_ = false;
    bool captured_ = false;
    bool minimized_ = false;
    bool focused_ = true;
};

} // namespace outpost::render
