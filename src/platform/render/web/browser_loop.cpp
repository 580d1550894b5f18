// The browser's live loop and the page's hooks into the running game. The browser calls back
// once a frame; returning from main must not end the game, so the live game is kept on the
// heap for as long as the page is open.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/console/console.h"
#include "platform/engine/packages.h"
#include "platform/render/live_game.h"
#include "platform/render/script_devices.h"
#include "platform/render/touch_layout_command.h"

namespace outpost::render {

namespace {

struct BrowserRun {
    LiveGame live;
    bool report_fps = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

BrowserRun* browser_run = nullptr; // the one game of the page
Insets page_cutouts;               // the device's, as the page last said them

// Once the game is over the page keeps its last picture (and the game, for the page's
// hooks); only the sound stops.
void browser_frame(void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    if (run->live.frame()) return;
    emscripten_cancel_main_loop();
    double s = seconds_since(run->start);
    int status = run->live.bot_result(s);
    if (run->report_fps) report_fps(run->live.game(), s, &run->live.pacer());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::printf("play: ended with status %d\n", status);
    std::fflush(stdout);
}

} // namespace

int run_live(std::unique_ptr<PlayGame> g, const PlayOptions& o) {
    auto* run = new BrowserRun{LiveGame(std::move(g), o), o.report_fps};
    browser_run = run;
    run->live.game().set_cutouts(page_cutouts);
    emscripten_set_main_loop_arg(browser_frame, run, 0, 0);
    return 0;
}

bool live_game_outlasts_run() {
    return true;
}

PlayGame* browser_game() {
    return browser_run ? &browser_run->live.game() : nullptr;
}

LiveGame* browser_live() {
    return browser_run ? &browser_run->live : nullptr;
}

void expect_late_data(World& world) {
    std::string list, err;
    // a bundle of one package has no list
    if (!world.assets().read_file("packages.json", list, err)) return;
    auto here = [](std::string_view name) {
        std::string n(name);
        // clang-format off
        return EM_ASM_INT({
            var p = typeof window == 'object' && window['outpostPackages'];
            return !p || p[UTF8ToString($0)] == 'here' ? 1 : 0;
        }, n.c_str()) == 1;
        // clang-format on
    };
    if (!expect_later_packages(world.assets(), list, here, err))
        std::fprintf(stderr, "play: %s; every file is taken to be here\n", err.c_str());
}

float highest_render_scale() {
    double dpr = emscripten_get_device_pixel_ratio();
    return dpr > 1.5 ? static_cast<float>(1.5 / dpr) : 1.0f;
}

void back_end_render_scale(RenderScale& scale) {
    scale.set_automatic(highest_render_scale(), 0, kViewPixelBudget);
}

void set_page_cutouts(Insets c) {
    page_cutouts = c;
    if (PlayGame* g = browser_game()) g->set_cutouts(c);
}

} // namespace outpost::render

// For the page's tests, as a window script has them: one console line run against the game
// between frames ("" when it worked, else "error: why"); the layout of the frame last drawn
// (as a screenshot's layout file has it); and where the interface object NAME (or "ad-close") is on
// the canvas now, as "X Y" in fractions of its width and height, or "error: why".
extern "C" EMSCRIPTEN_KEEPALIVE const char* outpost_where(const char* name) {
    static std::string answer;
    std::string err;
    glm::vec2 at{0};
    outpost::render::PlayGame* g = outpost::render::browser_game();
    if (!g) {
        answer = "error: no game is running";
    } else {
        outpost::render::DeviceTarget& t = g->devices;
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
    outpost::render::PlayGame* g = outpost::render::browser_game();
    if (!g) {
        answer = "error: no game is running";
    } else {
        outpost::Console c(g->world, stdout, stderr);
        outpost::render::add_touch_layout_command(c, *g);
        answer = c.execute(line, err) ? std::string() : "error: " + err;
    }
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* outpost_layout() {
    static std::string answer;
    outpost::render::PlayGame* g = outpost::render::browser_game();
    answer = g ? g->renderer.layout_json() : "";
    return answer.c_str();
}

// The page's news of the player and the GL context: whether the page shows and has the
// focus (pausing a fight and the sound while it does not), and the context lost and given
// back. The page calls these at the browser's events, between frames.
extern "C" EMSCRIPTEN_KEEPALIVE void outpost_page_state(int visible, int focused) {
    if (outpost::render::LiveGame* live = outpost::render::browser_live()) {
        live->set_hidden(visible == 0);
        live->set_focused(focused != 0);
    }
}

// A package the page fetched is in the game's files: what waited for it goes on.
extern "C" EMSCRIPTEN_KEEPALIVE void outpost_package_arrived(const char* name) {
    if (outpost::render::PlayGame* g = outpost::render::browser_game())
        g->world.assets().package_arrived(name);
}

extern "C" EMSCRIPTEN_KEEPALIVE void outpost_gpu_lost() {
    if (outpost::render::LiveGame* live = outpost::render::browser_live()) live->gpu_lost();
    std::printf("play: the graphics context was lost; the game waits for it\n");
    std::fflush(stdout);
}

// The objects of the lost context are forgotten first (app/web/page_library.js), so that
// letting go of them deletes nothing in the new one.
extern "C" void outpost_forget_gl_objects();

extern "C" EMSCRIPTEN_KEEPALIVE int outpost_gpu_restored() {
    outpost::render::LiveGame* live = outpost::render::browser_live();
    if (!live) return 0;
    outpost_forget_gl_objects();
    std::string err;
    bool ok = live->gpu_restored(err);
    if (ok)
        std::printf("play: the graphics context is back; everything it held is made again\n");
    else
        std::printf("play: the graphics context is back but cannot be drawn with: %s\n",
                    err.c_str());
    std::fflush(stdout);
    return ok ? 1 : 0;
}

// What the page's tests and the benchmark read of the running game, as JSON: fixed steps
// taken, frames drawn (and the seconds spent issuing them), pictures left out to keep pace, game
// seconds lost to stalls, the game clock, the render scale now and its range so far, and the 3D
// view's size in pixels.
extern "C" EMSCRIPTEN_KEEPALIVE const char* outpost_stats() {
    static std::string answer;
    outpost::render::LiveGame* live = outpost::render::browser_live();
    if (!live) return "{}";
    outpost::render::PlayGame& g = live->game();
    const outpost::RenderScale& rs = g.renderer.scale();
    glm::ivec2 size = g.window.size();
    glm::ivec2 view = rs.view_size(size);
    nlohmann::json j{{"stepped", live->pacer().steps()},
                     {"drawn", g.drawn},
                     {"draw_seconds", g.draw_seconds},
                     {"dropped", live->pacer().draws_dropped()},
                     {"lost", live->pacer().seconds_lost()},
                     {"time", g.world.time().time()},
                     {"scale", rs.value(size)},
                     {"scale_min", rs.lowest_seen()},
                     {"scale_max", rs.highest_seen()},
                     {"automatic", rs.automatic()},
                     {"view", {view.x, view.y}},
                     {"window", {size.x, size.y}},
                     {"gpu", g.gpu_ready}};
    answer = j.dump();
    return answer.c_str();
}

// The page's safe-area insets (env(safe-area-inset-*)) in the canvas's pixels, whenever they
// may have changed: the interface and the ads keep clear of a notch, rounded corners and the
// status bar. A value that is not a number, or below 0, counts as 0; none reaches past a
// third of the screen.
extern "C" EMSCRIPTEN_KEEPALIVE void outpost_set_cutouts(double left, double top, double right,
                                                         double bottom) {
    auto held = [](double v) {
        return std::isfinite(v) && v > 0 ? static_cast<float>(std::min(v, 4096.0)) : 0.0f;
    };
    outpost::Insets c{held(left), held(top), held(right), held(bottom)};
    if (outpost::render::PlayGame* g = outpost::render::browser_game()) {
        glm::vec2 w(g->window.size());
        c.left = std::min(c.left, w.x / 3);
        c.right = std::min(c.right, w.x / 3);
        c.top = std::min(c.top, w.y / 3);
        c.bottom = std::min(c.bottom, w.y / 3);
    }
    outpost::render::set_page_cutouts(c);
}
