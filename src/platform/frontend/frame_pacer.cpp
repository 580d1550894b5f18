#include "platform/frontend/frame_pacer.h"

namespace outpost {

namespace {
// A picture a little early still counts as on time: a display's own beat jitters, and at a
// cap equal to its rate every pass must draw.
constexpr double kEarly = 0.004;
// Wall time summed in doubles falls a hair short of whole steps; a step that short is due,
// or a beat of two steps would come out as one and then three.
constexpr double kShort = 1e-9;
} // namespace

void FramePacer::restart(double now) {
    started_ = true;
    last_ = now;
    behind_ = 0;
    next_due_ = now;
}

FramePlan FramePacer::next(double now, int cap) {
    if (!started_) restart(now);
    double interval = cap > 0 ? 1.0 / cap : 0.0;
    if (now < next_due_ - kEarly) return {};
    // Due: the next one an interval after this one was due, unless this one is so late
    // that the beat is lost, when it starts again from now.
    next_due_ = now - next_due_ > interval ? now + interval : next_due_ + interval;
    FramePlan plan{0, true};
    behind_ += now - last_;
    last_ = now;
    while (behind_ >= step_ - kShort && plan.steps < max_steps_) {
        behind_ -= step_;
        ++plan.steps;
    }
    if (plan.steps == max_steps_) behind_ = 0;
    return plan;
}

} // namespace outpost
