#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/ad_timing.h"

namespace outpost {

// What both simulated networks share: the clock they run on, whether ads fill, the one
// full-screen ad on top of the game, and the work waiting for a later frame. Nothing here is
// global; every world has its own (see AdNetworks).
class AdSimulation {
public:
    AdTiming timing;
    bool fill = true;

    // --- clock, set by the per-frame pump from the unscaled frame clock
    void advance(double unscaled_now, uint64_t frame, bool reachable);
    double now() const { return now_; }
    bool reachable() const { return reachable_; }

    // Runs `job` once `delay` seconds have passed, never in the frame it was asked for, so
    // that every event reaches its handler in a later frame than the call that caused it.
    void after(double delay, std::function<void()> job);
    // Runs the jobs that are due, by due time and then by the order they were asked for.
    void run_due();
    size_t pending_jobs() const { return jobs_.size(); }

    // Empty when a load that ends now fills; else the message the networks give.
    std::string load_failure() const;

    // --- the full-screen ad. `on_end(true)` when it played to its end, `on_end(false)` when
    // it was closed before.
    void begin_show(std::string label, double length, std::function<void(bool watched)> on_end);
    bool showing() const { return show_id_ != 0 && !closing_; }
    bool closing() const { return show_id_ != 0 && closing_; }
    // Something is on screen, closing or not: no other full-screen ad may start.
    bool screen_taken() const { return show_id_ != 0; }
    // What is on screen ("pelico interstitial", "vantor video"), empty when nothing is.
    const std::string& shown_label() const { return shown_label_; }
    // When the ad on screen began, on the networks' clock, and how long it plays to its end.
    double shown_since() const { return shown_since_; }
    double shown_length() const { return shown_length_; }
    // The user dismisses the shown ad; its close events come in the next frame. False when
    // no ad is shown.
    bool close_shown();

    // --- a journal of every SDK call, for tests. Off by default, so that a long run keeps
    // nothing.
    void record_calls(bool on) { recording_ = on; }
    // Joins the non-empty words of one call; builds nothing while not recording.
    void note(std::initializer_list<std::string_view> words);
    std::vector<std::string> take_calls();

private:
    struct Job {
        double due;
        uint64_t order;
        uint64_t asked_in_frame;
        std::function<void()> run;
    };

    void end_show(uint64_t id, bool watched);

    double now_ = 0;
    uint64_t frame_ = 0;
    bool reachable_ = true;
    uint64_t next_order_ = 1;
    std::vector<Job> jobs_;

    uint64_t next_show_id_ = 1;
    uint64_t show_id_ = 0;
    bool closing_ = false;
    std::string shown_label_;
    double shown_since_ = 0;
    double shown_length_ = 0;
    std::function<void(bool)> on_end_;

    bool recording_ = false;
    std::vector<std::string> calls_;
};

} // namespace outpost
