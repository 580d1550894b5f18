#include "platform/render/live_game.h"

#include <cstdio>

#include "platform/prefs/prefs_sync.h"

namespace outpost::render {

void PrintSink::write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

LiveGame::LiveGame(std::unique_ptr<PlayGame> game, const PlayOptions& o)
    : keep_(o.keep_alive), g_(std::move(game)), person_(!g_->pilot), bot_levels_(o.bot_levels),
      bot_fast_(o.bot_fast) {
    if (person_) {
        g_->world.log().add_sink(&sink_);
        g_->with_devices = true;
    }
    epoch_ = last_ = clock::now();
}

LiveGame::~LiveGame() {
    if (person_) g_->world.log().remove_sink(&sink_);
}

bool LiveGame::frame() {
    PlayGame& g = *g_;
    g.window.pump(person_ ? &g.devices : nullptr);
    if (!person_) g.devices.set_window(glm::vec2(g.window.size()));
    if (g.window.closed() || g.world.app().quit_requested()) return false;
    if (bot_done()) {
        // The picture the window ends on is the last screen as it stands, faded in whole.
        if (settle_frames_ * kFrameTime > UiRenderer::kFade) return false;
        ++settle_frames_;
        g.renderer.advance(kFrameTime);
        g.show();
        return true;
    }
    auto now = clock::now();
    steps_ = 0;
    // The player's frame-rate cap: a pass too soon after the last picture waits, and its
    // time is stepped with the next; the game's steps keep to the wall clock.
    bool capped = !bot_fast_ && !hidden_ && !prefs_sync_pending();
    if (capped &&
        !cap_.due(std::chrono::duration<double>(now - epoch_).count(), g.settings.frame_rate_cap))
        return true;
    double elapsed = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    if (hidden_) return true;
    if (prefs_sync_pending()) {
        // A saved write is still on its way to lasting storage: the world waits for it,
        // so that a page closed right after a purchase or a won level loses nothing.
        pacer_.restart();
        g.show();
        return true;
    }
    bool draw = true;
    if (bot_fast_) {
        // As many whole steps as fit in a frame's worth of wall time: the same steps as
        // at 1/60 s each, only sooner.
        while (clock::now() - now < std::chrono::milliseconds(12) && !bot_done()) {
            g.step();
            ++steps_;
        }
        pacer_.add_steps(steps_);
    } else {
        FramePacer::Plan plan = pacer_.plan(elapsed);
        for (; steps_ < plan.steps && !bot_done(); ++steps_) g.step();
        draw = plan.draw;
    }
    stepped_ += steps_;
    if (draw) g.show();
    return true;
}

void LiveGame::interrupt() {
    // The pilot plays on whatever the window does: it never looked away.
    if (person_) g_->world.interrupt();
}

void LiveGame::update_sound() {
    g_->audio.set_paused(hidden_ || !focused_);
}

void LiveGame::set_hidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden_) interrupt();
    // the time away is neither stepped nor counted against the game's pace
    pacer_.restart();
    last_ = clock::now();
    update_sound();
}

void LiveGame::set_focused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused_) interrupt();
    update_sound();
}

void LiveGame::gpu_lost() {
    if (!g_->gpu_ready) return;
    g_->gpu_ready = false;
    interrupt();
}

bool LiveGame::gpu_restored(std::string& err) {
    if (!g_->renderer.restore_gpu(err)) return false;
    g_->gpu_ready = true;
    return true;
}

int LiveGame::bot_result(double seconds) const {
    if (!g_->pilot) return 0;
    int ended = g_->pilot->levels_ended(), won = g_->pilot->levels_won();
    std::printf("bot: %d of %d level runs won, %.2f s of game time, %lld frames in %.2f s: "
                "%.1f frames per second\n",
                won, ended, g_->world.time().now, stepped_, seconds,
                seconds > 0 ? static_cast<double>(stepped_) / seconds : 0.0);
    std::fflush(stdout);
    return bot_levels_ > 0 && (ended < bot_levels_ || won < ended) ? 1 : 0;
}

bool LiveGame::bot_done() const {
    return g_->pilot && bot_levels_ > 0 && g_->pilot->levels_ended() >= bot_levels_;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace outpost::render
