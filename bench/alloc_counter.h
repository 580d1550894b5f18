#pragma once
#include <cstdint>

namespace outpost::bench {

// Heap allocations made by this process so far, counted by the bench program's replaced
// global allocator. Benchmarks report the difference over their timed loop.
uint64_t allocation_count();

} // namespace outpost::bench
