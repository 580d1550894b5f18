#pragma once
#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"
#include "platform/render/play.h"
#include "platform/render/play_game.h"

namespace outpost::render {

// A person sees the game's log as it is written, as the console's `log` would show it.
class PrintSink : public LogSink {
public:
    void write(std::string_view line) override;
};

// A game played live, by a person or by the pilot, one frame of the window at a time: the
// desktop's loop and the browser's frame callback both call frame() and nothing else, so
// the two play alike.
class LiveGame {
public:
    LiveGame(std::unique_ptr<PlayGame> game, const PlayOptions& o);
    ~LiveGame();
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // Steps at the fixed frame time against the wall clock (whole steps only, a few at most
    // before a slow machine slows the game rather than stalling) and draws once. A person's
    // events reach the devices; with a pilot the window's own events are left out, so that
    // only the pilot's hands work the devices. False once the game is over.
    bool frame();
    bool idle() const { return steps_ == 0; }
    PlayGame& game() { return *g_; }

    // The pilot's result, as the script's `bot` prints it. 0 when it won every level run
    // it was asked to play.
    int bot_result(double seconds) const;

private:
    using clock = std::chrono::steady_clock;
    bool bot_done() const;

    std::vector<std::shared_ptr<void>> keep_; // first in, last out: the game uses them
    std::unique_ptr<PlayGame> g_;
    bool person_;
    int bot_levels_;
    bool bot_fast_;
    PrintSink sink_;
    clock::time_point last_;
    double behind_ = 0;
    int steps_ = 0;
    int settle_frames_ = 0; // drawn after the bot is done, for its screen to fade in whole
    long long stepped_ = 0;
};

double seconds_since(std::chrono::steady_clock::time_point start);

// Plays the live game until it is over: the desktop's loop, or the browser's frame callback
// (which returns at once, the game going on in the page; 0 when it started). Each back end
// has its own, in desktop/ and web/.
int run_live(std::unique_ptr<PlayGame> g, const PlayOptions& o);
// Whether a live game goes on after run_live() has returned (in the browser it does).
bool live_game_outlasts_run();

} // namespace outpost::render
