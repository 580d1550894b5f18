/*
 * Runs delayed jobs and one full-screen ad slot on a clock that moves only in advance(). Loads and
 * shows queue closures with after(), and run_due() later calls them, so it has to follow advance()
 * in a frame. A show ends through the same queue, whether it plays out or is closed, and
 * end_show() then frees the slot and reports the outcome.
 */
#include "platform/sdk/ad_simulation.h"

#include <algorithm>
#include <utility>

namespace outpost {

namespace {
// Far below any frame time, so that a latency of 0.5 s at 60 frames per second ends after
// 30 frames despite rounding in the running clock.
constexpr double kSlack = 1e-6;
} // namespace

void AdSimulation::advance(double unscaled_now, uint64_t frame, bool reachable) {
    now_ = unscaled_now;
    frame_ = frame;
    reachable_ = reachable;
}

// A negative delay counts as zero. The running order number breaks ties between jobs with equal
// due times.
void AdSimulation::after(double delay, std::function<void()> job) {
    jobs_.push_back(Job{now_ + std::max(delay, 0.0), next_order_++, frame_, std::move(job)});
}

void AdSimulation::run_due() {
    // The frame test holds back even a delay of 0: a job asked for in frame 10 is already due by
    // time, but runs in frame 11 at the earliest.
    auto is_due = [this](const Job& j) {
        return j.asked_in_frame < frame_ && j.due <= now_ + kSlack;
    };
    if (std::none_of(jobs_.begin(), jobs_.end(), is_due)) return;
    // Take the due jobs out first: they may ask for more, which wait for a later frame.
    std::vector<Job> batch;
    for (Job& j : jobs_)
        if (is_due(j)) {
            batch.push_back(std::move(j));
            // A moved-from std::function has an unspecified value, so it is emptied here for the
            // erase below to recognise the job as taken.
            j.run = nullptr;
        }
    std::erase_if(jobs_, [](const Job& j) { return !j.run; });
    std::sort(batch.begin(), batch.end(), [](const Job& a, const Job& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Job& j : batch) j.run();
}

std::string AdSimulation::load_failure() const {
    if (!reachable_) return "Network error";
    if (!fill) return "No fill";
    return {};
}

// Callers check screen_taken() first: a second show would overwrite the handler of the first
// without calling it.
void AdSimulation::begin_show(std::string label, double length, std::function<void(bool)> on_end) {
    uint64_t id = next_show_id_++;
    show_id_ = id;
    closing_ = false;
    shown_label_ = std::move(label);
    shown_since_ = now_;
    shown_length_ = length;
    on_end_ = std::move(on_end);
    // The id ties this timer to its own show. If show 1 of 5 s is closed at 2 s and show 2 begins
    // at 3 s, the timer firing at 5 s still carries id 1 and leaves show 2 alone.
    after(length, [this, id] { end_show(id, true); });
}

bool AdSimulation::close_shown() {
    if (!showing()) return false;
    // From here until the queued job runs, showing() is false but screen_taken() stays true, so a
    // second close returns false and no new ad can start.
    closing_ = true;
    uint64_t id = show_id_;
    after(0, [this, id] { end_show(id, false); });
    return true;
}

void AdSimulation::end_show(uint64_t id, bool watched) {
    if (show_id_ != id) return; // already ended the other way
    show_id_ = 0;
    closing_ = false;
    shown_label_.clear();
    // The slot is cleared and the handler moved out before the call, so a handler may begin
    // another show without its state being wiped afterwards.
    std::function<void(bool)> done = std::move(on_end_);
    on_end_ = nullptr;
    if (done) done(watched);
}

void AdSimulation::note(std::initializer_list<std::string_view> words) {
    if (!recording_) return;
    std::string call;
    for (std::string_view w : words) {
        if (w.empty()) continue;
        if (!call.empty()) call += ' ';
        call += w;
    }
    calls_.push_back(std::move(call));
}

std::vector<std::string> AdSimulation::take_calls() {
    std::vector<std::string> out = std::move(calls_);
    calls_.clear();
    return out;
}

} // namespace outpost
