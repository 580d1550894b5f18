#include "platform/render/play.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/console/console.h"
#include "platform/engine/camera.h"
#include "platform/engine/reflect/codec.h"
#include "platform/engine/world.h"
#include "platform/frontend/ad_screen.h"
#include "platform/frontend/ad_touch.h"
#include "platform/frontend/input_mapper.h"
#include "platform/frontend/sound_bank.h"
#include "platform/prefs/prefs_sync.h"
#include "platform/render/ad_overlay.h"
#include "platform/render/audio_output.h"
#include "platform/render/device_events.h"
#include "platform/render/device_hands.h"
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
    // The audio thread mixes straight from the bank's decoded sound, so the output (closed
    // when it goes) is declared after the bank and goes first.
    SoundBank bank;
    render::AudioOutput audio;
    InputMapper mapper;
    AdTouch ads;
    render::DeviceTarget devices;
    bool with_devices = false; // the devices own the player's controls
    std::unique_ptr<render::DeviceHands> hands;
    std::unique_ptr<PlayPilot> pilot; // at the devices instead of a person
    long long drawn = 0;
    double draw_seconds = 0; // wall time inside the renderer, all frames

    Game(World& w, const render::RendererConfig& rc)
        : world(w), renderer(rc),
          bank(w.assets().path("audio")), devices{w, mapper, ads, renderer.layout()} {
        renderer.add_overlay(std::make_unique<render::MinimapOverlay>());
        renderer.add_overlay(std::make_unique<render::AdOverlay>());
    }

    void step() {
        fit_camera(world, window.size());
        if (pilot) {
            // What the pilot wrote into the input is what it wants its hands to do; the
            // mapper then writes the input from the devices, as for a person.
            pilot->before_frame();
            hands->controls(world.input());
        }
        if (with_devices) {
            // A full-screen ad covers the game: nothing held goes on acting under it. The
            // ad's own touches stay, or a press on its close box that lasts a frame is lost.
            if (full_screen_ad(world)) mapper.release_all();
            mapper.write(world);
        }
        world.step(kFrameTime);
        if (with_devices) mapper.frame_done();
        if (pilot) pilot->after_frame();
        audio.sync(world, bank);
        report(bank.take_errors());
    }
    void draw() {
        auto start = std::chrono::steady_clock::now();
        renderer.render(world, window.size(), with_devices ? &mapper : nullptr);
        draw_seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        report(renderer.take_errors());
    }
    void show() {
        draw();
        window.present();
        ++drawn;
    }
    // A frame of a script: real events are left out, so that it gives the same pictures
    // each run.
    void scripted_frame() {
        window.pump(nullptr);
        step();
        show();
    }
};

bool hands_kind(std::string_view word, render::DeviceHands::Kind& out) {
    if (word == "keys")
        out = render::DeviceHands::Kind::Keys;
    else if (word == "touch")
        out = render::DeviceHands::Kind::Touch;
    else
        return false;
    return true;
}

bool start_pilot(Game& g, const PilotMaker& make, render::DeviceHands::Kind kind,
                 std::string& err) {
    if (!make) {
        err = "no bot to play";
        return false;
    }
    g.hands = std::make_unique<render::DeviceHands>(g.devices, kind);
    g.pilot = make(g.world, *g.hands);
    g.with_devices = true;
    return true;
}

int run_script(Game& g, const std::string& file, const PilotMaker& make) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "error: cannot read script '%s'\n", file.c_str());
        return 2;
    }
    Console console(g.world, stdout, stderr);
    render::ScriptDevices devices;
    g.devices.set_window(glm::vec2(g.window.size()));
    render::add_device_commands(console, g.devices, devices);
    console.set_stepper([&](double frame_time) {
        (void)frame_time; // the window keeps its fixed step
        g.with_devices = devices.used;
        g.scripted_frame();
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
    // bot keys|touch LEVELS [SECONDS]: the bot plays through those devices until LEVELS level
    // runs have ended, within SECONDS of frames (default 900).
    console.add_command(
        "bot", [&](std::span<const std::string_view> words, Console& c, std::string& err) {
            render::DeviceHands::Kind kind{};
            int levels = 0;
            double limit = 900;
            if (words.size() < 2 || words.size() > 3 || !hands_kind(words[0], kind) ||
                !codec::parse_int(words[1], levels) || levels < 1 ||
                (words.size() == 3 && (!codec::parse_double(words[2], limit) || limit <= 0))) {
                err = "usage: bot keys|touch LEVELS [SECONDS]";
                return false;
            }
            if (!start_pilot(g, make, kind, err)) return false;
            devices.used = true;
            double start = g.world.time().now;
            long long frames = 0;
            while (g.pilot->levels_ended() < levels && frames * kFrameTime < limit &&
                   !g.world.app().quit_requested()) {
                g.scripted_frame();
                ++frames;
            }
            int ended = g.pilot->levels_ended(), won = g.pilot->levels_won();
            // The hands let go before the pilot goes: nothing stays held for the script.
            g.hands->controls(InputState{});
            g.pilot.reset();
            g.hands.reset();
            char line[160];
            std::snprintf(line, sizeof line, "bot: %d of %d level runs won, %.2f s of game time",
                          won, ended, g.world.time().now - start);
            c.print(line);
            if (ended < levels) {
                err = "the bot ended " + std::to_string(ended) + " of " + std::to_string(levels) +
                      " level runs in " + std::to_string(frames) + " frames";
                return false;
            }
            return true;
        });
    // A figure for benchmarks: the frames drawn per second of wall time since `stopwatch start`.
    auto since = std::chrono::steady_clock::now();
    long long drawn_then = 0;
    console.add_command(
        "stopwatch", [&](std::span<const std::string_view> words, Console& c, std::string& err) {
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
            std::snprintf(line, sizeof line, "%lld frames in %.2f s: %.1f frames per second", n, s,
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

// A game played live, by a person or by the pilot, one frame of the window at a time: the
// desktop's loop and the browser's frame callback both call frame() and nothing else, so
// the two play alike.
class LiveGame {
public:
    LiveGame(std::unique_ptr<Game> game, const PlayOptions& o)
        : keep_(o.keep_alive), g_(std::move(game)), person_(!g_->pilot), bot_levels_(o.bot_levels),
          bot_fast_(o.bot_fast) {
        if (person_) {
            g_->world.log().add_sink(&sink_);
            g_->with_devices = true;
        }
        last_ = clock::now();
    }
    ~LiveGame() {
        if (person_) g_->world.log().remove_sink(&sink_);
    }
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // Steps at the fixed frame time against the wall clock (whole steps only, a few at most
    // before a slow machine slows the game rather than stalling) and draws once. A person's
    // events reach the devices; with a pilot the window's own events are left out, so that
    // only the pilot's hands work the devices. False once the game is over.
    bool frame() {
        Game& g = *g_;
        g.window.pump(person_ ? &g.devices : nullptr);
        if (!person_) g.devices.set_window(glm::vec2(g.window.size()));
        if (g.window.closed() || g.world.app().quit_requested() || bot_done()) return false;
        auto now = clock::now();
        steps_ = 0;
        if (prefs_sync_pending()) {
            // A saved write is still on its way to lasting storage: the world waits for it,
            // so that a page closed right after a purchase or a won level loses nothing.
            last_ = now;
            g.show();
            return true;
        }
        if (bot_fast_) {
            // As many whole steps as fit in a frame's worth of wall time: the same steps as
            // at 1/60 s each, only sooner.
            while (clock::now() - now < std::chrono::milliseconds(12) && !bot_done()) {
                g.step();
                ++steps_;
            }
        } else {
            behind_ += std::chrono::duration<double>(now - last_).count();
            while (behind_ >= kFrameTime && steps_ < kMaxStepsPerDraw) {
                g.step();
                behind_ -= kFrameTime;
                ++steps_;
            }
            if (steps_ == kMaxStepsPerDraw) behind_ = 0;
        }
        last_ = now;
        stepped_ += steps_;
        g.show();
        return true;
    }
    bool idle() const { return steps_ == 0; }
    Game& game() { return *g_; }

    // The pilot's result, as the script's `bot` prints it. 0 when it won every level run
    // it was asked to play.
    int bot_result(double seconds) const {
        if (!g_->pilot) return 0;
        int ended = g_->pilot->levels_ended(), won = g_->pilot->levels_won();
        std::printf("bot: %d of %d level runs won, %.2f s of game time, %lld frames in %.2f s: "
                    "%.1f frames per second\n",
                    won, ended, g_->world.time().now, stepped_, seconds,
                    seconds > 0 ? static_cast<double>(stepped_) / seconds : 0.0);
        std::fflush(stdout);
        return bot_levels_ > 0 && (ended < bot_levels_ || won < ended) ? 1 : 0;
    }

private:
    using clock = std::chrono::steady_clock;
    bool bot_done() const {
        return g_->pilot && bot_levels_ > 0 && g_->pilot->levels_ended() >= bot_levels_;
    }

    std::vector<std::shared_ptr<void>> keep_; // first in, last out: the game uses them
    std::unique_ptr<Game> g_;
    bool person_;
    int bot_levels_;
    bool bot_fast_;
    PrintSink sink_;
    clock::time_point last_;
    double behind_ = 0;
    int steps_ = 0;
    long long stepped_ = 0;
};

void report_fps(Game& g, double s) {
    glm::ivec2 sz = g.window.size();
    std::fprintf(stderr, "play: %lld frames drawn in %.2f s: %.1f frames per second at %dx%d\n",
                 g.drawn, s, s > 0 ? static_cast<double>(g.drawn) / s : 0.0, sz.x, sz.y);
    // the time the renderer takes to issue a frame, before the picture is shown
    std::fprintf(stderr, "play: %.2f ms a frame to draw\n",
                 g.drawn > 0 ? 1000 * g.draw_seconds / static_cast<double>(g.drawn) : 0.0);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

#ifdef __EMSCRIPTEN__
// The browser calls back once a frame; returning from main must not end the game, so the
// live game is kept on the heap for as long as the page is open.
struct BrowserRun {
    LiveGame live;
    bool report_fps = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

BrowserRun* browser_run = nullptr; // the one game of the page

// Once the game is over the page keeps its last picture (and the game, for the page's
// hooks); only the sound stops.
void browser_frame(void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    if (run->live.frame()) return;
    emscripten_cancel_main_loop();
    double s = seconds_since(run->start);
    int status = run->live.bot_result(s);
    if (run->report_fps) report_fps(run->live.game(), s);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::printf("play: ended with status %d\n", status);
    std::fflush(stdout);
}

// Runs on the browser's frame callback and returns at once: 0 when the game started.
int run_live(std::unique_ptr<Game> g, const PlayOptions& o) {
    auto* run = new BrowserRun{LiveGame(std::move(g), o), o.report_fps};
    browser_run = run;
    emscripten_set_main_loop_arg(browser_frame, run, 0, 0);
    return 0;
}
#else
int run_live(std::unique_ptr<Game> g, const PlayOptions& o) {
    auto start = std::chrono::steady_clock::now();
    LiveGame live(std::move(g), o);
    while (live.frame())
        if (live.idle() && !o.bot_fast) SDL_Delay(1);
    double s = seconds_since(start);
    int status = live.bot_result(s);
    if (o.report_fps) report_fps(live.game(), s);
    return status;
}
#endif

int play_in_window(World& world, const PlayOptions& o) {
    render::RendererConfig rc;
    rc.font_file = OUTPOST_FONT_FILE;
    rc.sprite_folder = world.assets().path("sprites");
    auto g = std::make_unique<Game>(world, rc);
    render::WindowOptions wo;
    wo.size = o.size;
    wo.fullscreen = o.fullscreen;
    wo.vsync = o.script.empty();
    std::string err;
    if (!g->window.open(wo, err) || !g->renderer.init(err)) {
        std::fprintf(stderr, "error: %s\n", err.c_str());
        return 1;
    }
    if (!g->audio.open(err)) std::fprintf(stderr, "play: no sound (%s)\n", err.c_str());
    g->mapper.set_mouse_is_finger(o.touch);
    err = world.load_scene(0);
    if (!err.empty()) {
        std::fprintf(stderr, "error: %s\n", err.c_str());
        return 1;
    }
    if (!o.script.empty()) {
        auto start = std::chrono::steady_clock::now();
        int status = run_script(*g, o.script, o.pilot);
        if (o.report_fps) report_fps(*g, seconds_since(start));
        return status;
    }
    if (!o.bot.empty()) {
        // The pilot plays in real time for whoever watches.
        render::DeviceHands::Kind kind{};
        if (!hands_kind(o.bot, kind)) err = "--bot is keys or touch, not '" + o.bot + "'";
        if (err.empty()) start_pilot(*g, o.pilot, kind, err);
        if (!err.empty()) {
            std::fprintf(stderr, "error: %s\n", err.c_str());
            return 2;
        }
    }
    return run_live(std::move(g), o);
}

} // namespace

int run_play(World& world, const PlayOptions& o) {
    // SDL's connection to the session bus goes with it at the end, not at exit.
    SDL_SetHint("SDL_SHUTDOWN_DBUS_ON_QUIT", "1");
    int status = play_in_window(world, o);
#ifdef __EMSCRIPTEN__
    // The game goes on in the browser's frame callbacks.
    if (status == 0 && o.script.empty()) return 0;
#endif
    SDL_Quit();
    return status;
}

} // namespace outpost

#ifdef __EMSCRIPTEN__
// For the page's tests, as a window script has them: one console line run against the game
// between frames ("" when it worked, else "error: why"); the layout of the frame last drawn
// (as a screenshot's layout file has it); and where the interface object NAME (or "ad-close") is on
// the canvas now, as "X Y" in fractions of its width and height, or "error: why".
extern "C" EMSCRIPTEN_KEEPALIVE const char* outpost_where(const char* name) {
    static std::string answer;
    std::string err;
    glm::vec2 at{0};
    if (!outpost::browser_run) {
        answer = "error: no game is running";
    } else {
        outpost::render::DeviceTarget& t = outpost::browser_run->live.game().devices;
        if (!outpost::render::named_point(t, name, at, err) || t.window.x <= 0 || t.window.y <= 0)
            answer = "error: " + (err.empty() ? std::string("no window") : err);
        else
            answer = std::to_string(at.x / t.window.x) + " " + std::to_string(at.y / t.window.y);
    }
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* outpost_console(const char* line) {
    static std::string answer;
    std::string err;
    if (!outpost::browser_run) {
        answer = "error: no game is running";
    } else {
        outpost::Console c(outpost::browser_run->live.game().world, stdout, stderr);
        answer = c.execute(line, err) ? std::string() : "error: " + err;
    }
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* outpost_layout() {
    static std::string answer;
    answer = outpost::browser_run ? outpost::browser_run->live.game().renderer.layout_json() : "";
    return answer.c_str();
}
#endif
