// The desktop's live loop: the game owns the thread until the window closes.
#include <SDL.h>

#include "platform/render/live_game.h"

namespace outpost::render {

int run_live(std::unique_ptr<PlayGame> g, const PlayOptions& o) {
    auto start = std::chrono::steady_clock::now();
    LiveGame live(std::move(g), o);
    while (live.frame())
        if (live.idle() && !o.bot_fast) SDL_Delay(1);
    double s = seconds_since(start);
    int status = live.bot_result(s);
    if (o.report_fps) report_fps(live.game(), s);
    return status;
}

bool live_game_outlasts_run() {
    return false;
}

} // namespace outpost::render
