#include "platform/frontend/frame_pacer.h"

#include <algorithm>

namespace outpost {

FramePacer::Plan FramePacer::plan(double elapsed) {
    behind_ += std::max(0.0, elapsed);
    if (behind_ > kMaxBehind) {
        lost_ += behind_ - kMaxBehind;
        behind_ = kMaxBehind;
    }
    Plan p;
    while (behind_ >= kStep && p.steps < kMaxSteps) {
        behind_ -= kStep;
        ++p.steps;
    }
    steps_ += p.steps;
    // Still a step or more behind: drawing now would only put the game further back.
    p.draw = behind_ < kStep || drops_in_row_ >= kMaxDropsInRow;
    drops_in_row_ = p.draw ? 0 : drops_in_row_ + 1;
    if (!p.draw) ++dropped_;
    return p;
}

} // namespace outpost
