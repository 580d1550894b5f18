#include "platform/render/play.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/console/console.h"
#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "platform/frontend/ad_screen.h"
#include "platform/frontend/ad_touch.h"
#include "platform/frontend/input_mapper.h"
#include "platform/frontend/sound_bank.h"
#include "platform/render/ad_overlay.h"
#include "platform/render/audio_output.h"
#include "platform/render/device_events.h"
#include "platform/render/minimap_overlay.h"
#include "platform/render/renderer.h"
#include "platform/render/script_devices.h"
#include "platform/render/window.h"

namespace outpost {

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr int kMaxStepsPerDraw = 4; // a slow machine slows the game rather than stalling

void report(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) std::fprintf(stderr, "play: %s\n", l.c_str());
}

// The main camera sees with the window's shape, so the game's own viewport maths (the
// minimap, markers over heads) agrees with the picture.
void fit_camera(World& world, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    if (SceneObject* o = world.main_camera())
        if (Camera* c = o->get_component<Camera>())
            c->aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
}

struct Game {
    World& world;
    render::Window window;
    render::Renderer renderer;
    render::AudioOutput audio;
    SoundBank bank;
    InputMapper mapper;
    AdTouch ads;
    render::DeviceTarget devices;
    bool with_devices = false; // the devices own the player's controls
    long long drawn = 0;

    Game(World& w, const render::RendererConfig& rc)
        : world(w), renderer(rc), bank(w.assets().path("audio")),
          devices{w, mapper, ads, renderer.layout()} {
        renderer.add_overlay(std::make_unique<render::MinimapOverlay>());
        renderer.add_overlay(std::make_unique<render::AdOverlay>());
    }

    void step() {
        glm::ivec2 size = window.size();
        fit_camera(world, size);
        if (with_devices) {
            // A full-screen ad covers the game: nothing held goes on acting under it.
            if (ad_screen(world, glm::vec2(size)).full) {
                mapper.release_all();
                ads.release_all();
            }
            mapper.write(world);
        }
        world.step(kFrameTime);
        if (with_devices) mapper.frame_done();
        audio.sync(world, bank);
        report(bank.take_errors());
    }
    void draw() {
        renderer.render(world, window.size(), with_devices ? &mapper : nullptr);
        report(renderer.take_errors());
    }
};

int run_script(Game& g, const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "error: cannot read script '%s'\n", file.c_str());
        return 2;
    }
    Console console(g.world, stdout, stderr);
    render::ScriptDevices devices;
    g.devices.window = glm::vec2(g.window.size());
    g.mapper.set_window(g.devices.window);
    render::add_device_commands(console, g.devices, devices);
    console.set_stepper([&](double frame_time) {
        (void)frame_time; // the window keeps its fixed step
        // Real events are left out, so that a script gives the same pictures each run.
        g.window.pump(nullptr);
        g.with_devices = devices.used;
        g.step();
        g.draw();
        g.window.present();
        ++g.drawn;
    });
    console.add_command("screenshot",
                        [&](std::span<const std::string_view> words, Console&, std::string& err) {
                            if (words.size() != 1) {
                                err = "usage: screenshot FILE";
                                return false;
                            }
                            g.draw();
                            return g.renderer.screenshot(std::string(words[0]), err);
                        });
    // A figure for benchmarks: the frames drawn per second of wall time since `stopwatch start`.
    auto since = std::chrono::steady_clock::now();
    long long drawn_then = 0;
    console.add_command("stopwatch",
                        [&](std::span<const std::string_view> words, Console& c, std::string& err) {
                            auto now = std::chrono::steady_clock::now();
                            if (words.size() == 1 && words[0] == "start") {
                                since = now;
                                drawn_then = g.drawn;
                                return true;
                            }
                            if (!words.empty()) {
                                err = "usage: stopwatch [start]";
                                return false;
                            }
                            double s = std::chrono::duration<double>(now - since).count();
                            long long n = g.drawn - drawn_then;
                            char line[160];
                            std::snprintf(line, sizeof line,
                                          "%lld frames in %.2f s: %.1f frames per second", n, s,
                                          s > 0 ? static_cast<double>(n) / s : 0.0);
                            c.print(line);
                            return true;
                        });
    return console.run(in);
}

// A person sees the game's log as it is written, as the console's `log` would show it.
class PrintSink : public LogSink {
public:
    void write(std::string_view line) override {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
};

int run_person(Game& g) {
    PrintSink sink;
    g.world.log().add_sink(&sink);
    struct Remove {
        World& w;
        LogSink* s;
        ~Remove() { w.log().remove_sink(s); }
    } remove{g.world, &sink};
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    double behind = 0;
    g.with_devices = true;
    while (!g.window.closed() && !g.world.app().quit_requested()) {
        g.window.pump(&g.devices);
        auto now = clock::now();
        behind += std::chrono::duration<double>(now - last).count();
        last = now;
        int steps = 0;
        while (behind >= kFrameTime && steps < kMaxStepsPerDraw) {
            g.step();
            behind -= kFrameTime;
            ++steps;
        }
        if (steps == kMaxStepsPerDraw) behind = 0;
        g.draw();
        g.window.present();
        ++g.drawn;
        if (steps == 0) SDL_Delay(1);
    }
    return 0;
}

int play_in_window(World& world, const PlayOptions& o) {
    render::RendererConfig rc;
    rc.font_file = OUTPOST_FONT_FILE;
    rc.sprite_folder = world.assets().path("sprites");
    Game g(world, rc);
    render::WindowOptions wo;
    wo.size = o.size;
    wo.fullscreen = o.fullscreen;
    wo.vsync = o.script.empty();
    std::string err;
    if (!g.window.open(wo, err) || !g.renderer.init(err)) {
        std::fprintf(stderr, "error: %s\n", err.c_str());
        return 1;
    }
    if (!g.audio.open(err)) std::fprintf(stderr, "play: no sound (%s)\n", err.c_str());
    g.mapper.set_mouse_is_finger(o.touch);
    err = world.load_scene(0);
    if (!err.empty()) {
        std::fprintf(stderr, "error: %s\n", err.c_str());
        return 1;
    }
    auto start = std::chrono::steady_clock::now();
    int status = o.script.empty() ? run_person(g) : run_script(g, o.script);
    if (o.report_fps) {
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        glm::ivec2 sz = g.window.size();
        std::fprintf(stderr, "play: %lld frames drawn in %.2f s: %.1f frames per second at %dx%d\n",
                     g.drawn, s, s > 0 ? static_cast<double>(g.drawn) / s : 0.0, sz.x, sz.y);
    }
    return status;
}

} // namespace

int run_play(World& world, const PlayOptions& o) {
    // SDL's connection to the session bus goes with it at the end, not at exit.
    SDL_SetHint("SDL_SHUTDOWN_DBUS_ON_QUIT", "1");
    int status = play_in_window(world, o);
    SDL_Quit();
    return status;
}

} // namespace outpost
