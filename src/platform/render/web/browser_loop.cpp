// The browser's live loop and the page's hooks into the running game. The browser calls back
// once a frame; returning from main must not end the game, so the live game is kept on the
// heap for as long as the page is open.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/console/console.h"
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
    if (run->report_fps) report_fps(run->live.game(), s);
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
