#pragma once
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

namespace outpost::bench {

// Counts heap allocations over a benchmark's timed frames and reports them per frame as
// the counter "allocs_per_frame".
class AllocsPerFrame {
public:
    explicit AllocsPerFrame(benchmark::State& s) : state_(s), start_(allocation_count()) {}
    ~AllocsPerFrame() {
        double frames = static_cast<double>(state_.iterations());
        double allocs = static_cast<double>(allocation_count() - start_);
        state_.counters["allocs_per_frame"] = frames > 0 ? allocs / frames : 0;
    }

private:
    benchmark::State& state_;
    uint64_t start_;
};

} // namespace outpost::bench
