/*
 * Intervals are only counted into bins, so both questions are answered to the nearest half
 * millisecond by walking the counts, and with no frames both answers are 0.
 */
#include "platform/frontend/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace outpost {

void FrameStats::add(double seconds) {
    double ms = std::max(0.0, seconds * 1000);
    int bin = static_cast<int>(std::min<double>(kBins - 1, std::floor(ms / kBinMs)));
    ++bins_[static_cast<size_t>(bin)];
    ++count_;
}

double FrameStats::quantile_ms(double q) const {
    if (count_ == 0) return 0;
    // Rounded up to a whole frame: 0.95 of 10 frames asks for the 10th. The answer is its bin's
    // upper edge, so 16.7 ms reads as 17.
    auto want =
        static_cast<long long>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(count_)));
    long long seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += bins_[static_cast<size_t>(i)];
        if (seen >= std::max(1LL, want)) return (i + 1) * kBinMs;
    }
    return kBins * kBinMs;
}

double FrameStats::share_over(double ms) const {
    if (count_ == 0) return 0;
    // bins that lie wholly above the mark
    auto first = static_cast<int>(std::ceil(ms / kBinMs));
    long long over = 0;
    for (int i = std::max(0, first); i < kBins; ++i) over += bins_[static_cast<size_t>(i)];
    return static_cast<double>(over) / static_cast<double>(count_);
}

} // namespace outpost
