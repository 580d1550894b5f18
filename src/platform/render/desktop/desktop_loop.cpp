// The desktop's live loop: the game owns the thread until the window closes.
#include <SDL.h>

#include "platform/render/live_game.h"

namespace outpost::render {

int run_live(std::unique_ptr<PlayGame> g, const PlayOptions& o) {
    auto start = std::chrono::steady_clock::now();
    LiveGame live(std::move(g), o);
    while (live.frame()) {
        // A window put away or left for another pauses a fight as a phone's interruption does.
        const Window& w = live.game().window;
        live.set_hidden(w.minimized());
        live.set_focused(w.focused());
        if (live.idle() && !o.bot_fast) SDL_Delay(1);
    }
    double s = seconds_since(start);
    int status = live.bot_result(s);
    if (o.report_fps) report_fps(live.game(), s, &live.pacer());
    return status;
}

bool live_game_outlasts_run() {
    return false;
}

void expect_late_data(World&) {}

void back_end_render_scale(RenderScale& scale) {
    scale.set_fixed(1);
}

float highest_render_scale() {
    return 1;
}

} // namespace outpost::render
