#include "platform/frontend/frame_cap.h"

namespace outpost {

namespace {
// A picture a little early still counts as on time: a display's own beat jitters, and at a
// cap equal to its rate every pass must draw.
constexpr double kEarly = 0.004;
} // namespace

bool FrameCap::due(double now, int cap) {
    double interval = cap > 0 ? 1.0 / cap : 0.0;
    if (started_ && now < next_ - kEarly) return false;
    // the next an interval after this one was due, unless this one came so late that the
    // beat is lost, when it is counted from now
    next_ = !started_ || now - next_ > interval ? now + interval : next_ + interval;
    started_ = true;
    return true;
}

} // namespace outpost
