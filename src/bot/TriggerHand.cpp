/*
 * Counts a burst down by the magazine on the HUD, with a deadline as the second way for it to end.
 */
#include "bot/TriggerHand.h"

#include <algorithm>

namespace outpost::bot {

namespace {
constexpr double kLongestBurst = 2.0; // seconds the trigger is held for one burst at most
} // namespace

void TriggerHand::reset() {
    burst_until_ = -1;
    next_burst_ = 0;
}

bool TriggerHand::in_burst(double now, int magazine) {
    if (burst_until_ < 0) return false;
    if (magazine > burst_until_ && magazine > 0 && now < burst_end_) return true;
    burst_until_ = -1;
    next_burst_ = now + skill_.burst_pause;
    return false;
}

void TriggerHand::start_burst(double now, int magazine) {
    if (skill_.burst <= 0 || magazine <= 0) return;
    // With 30 rounds showing and a burst of 5, the burst ends at 25; with 3 showing, at 0.
    burst_until_ = std::max(0, magazine - skill_.burst);
    burst_end_ = now + kLongestBurst;
}

} // namespace outpost::bot
