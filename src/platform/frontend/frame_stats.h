#pragma once
#include <array>
#include <cstdint>

namespace outpost {

// The intervals between shown frames, kept as a histogram of half milliseconds (so that a
// long run costs no memory): what the player saw of the frame rate.
class FrameStats {
public:
    void add(double seconds);
    long long count() const { return count_; }
    // The interval below which a share `q` (0..1) of the frames came, in milliseconds.
    double quantile_ms(double q) const;
    // The share of intervals longer than `ms` (0..1).
    double share_over(double ms) const;

private:
    static constexpr int kBins = 2000; // up to a second; longer ones in the last
    static constexpr double kBinMs = 0.5;
    std::array<uint32_t, kBins> bins_{};
    long long count_ = 0;
};

} // namespace outpost
