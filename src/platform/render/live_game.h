#pragma once
#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"
#include "platform/frontend/frame_cap.h"
#include "platform/frontend/frame_pacer.h"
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

    // Steps at the fixed frame time against the wall clock (whole steps, as FramePacer
    // says: a slow frame leaves out pictures before it lets the game fall behind) and draws
    // once; under the player's frame-rate cap (FrameCap) a pass that comes too soon after the
    // last picture does neither, and its time is stepped with the next. A person's events reach the
    // devices; with a pilot the window's own events are left out, so that only the pilot's hands
    // work the devices. False once the game is over.
    bool frame();
    bool idle() const { return steps_ == 0; }
    PlayGame& game() { return *g_; }
    const FramePacer& pacer() const { return pacer_; }

    // The player looked away: the window or page is hidden (nothing is stepped or drawn
    // until it shows again), or it lost the focus (a call, another window). Either pauses a
    // person's fight (World::interrupt) and silences the sound; sound comes back once the
    // window is shown and has the focus again, and the game goes on from where it stood.
    void set_hidden(bool hidden);
    void set_focused(bool focused);
    // The GL context is gone (nothing is drawn, the fight pauses as for a hidden page) or
    // back (every GL object is made again; false with `err` when that fails).
    void gpu_lost();
    bool gpu_restored(std::string& err);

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
    void interrupt();
    void update_sound();

    clock::time_point epoch_, last_;
    FramePacer pacer_;
    FrameCap cap_;
    int steps_ = 0;
    int settle_frames_ = 0; // drawn after the bot is done, for its screen to fade in whole
    long long stepped_ = 0;
    bool hidden_ = false;
    bool focused_ = true;
};

double seconds_since(std::chrono::steady_clock::time_point start);

// Plays the live game until it is over: the desktop's loop, or the browser's frame callback
// (which returns at once, the game going on in the page; 0 when it started). Each back end
// has its own, in desktop/ and web/.
int run_live(std::unique_ptr<PlayGame> g, const PlayOptions& o);
// Whether a live game goes on after run_live() has returned (in the browser it does).
bool live_game_outlasts_run();
// The back end's own render scale: fixed at 1 on the desktop; in the browser following the
// frame time, below a cap of device pixels to each of the page's pixels.
void back_end_render_scale(RenderScale& scale);
// The most an automatic scale may draw: in the browser 1.5 device pixels to the page's
// pixel (the screen's own density is more than the eye takes in at play), else 1.
float highest_render_scale();
// Where the data comes in packages after the game has started (the browser), the world's
// assets expect every package that has not come yet; natively everything is there.
void expect_late_data(World& world);
// The most pixels an automatic scale draws the view with, whatever the screen's size.
inline constexpr double kViewPixelBudget = 1.0e6;

} // namespace outpost::render
