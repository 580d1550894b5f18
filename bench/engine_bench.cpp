// The cost of the frame loop itself: a world stepping a scene whose objects do nothing.
#include <benchmark/benchmark.h>

#include "frame_counter.h"
#include "platform/world_setup.h"

namespace {

void BM_EmptyFrame(benchmark::State& state) {
    auto world = outpost::make_world();
    for (int i = 0; i < 100; ++i) world->create_object("empty " + std::to_string(i));
    for (int i = 0; i < 10; ++i) world->step(1.0 / 60.0); // past the first frames' start-up
    {
        outpost::bench::AllocsPerFrame allocs(state);
        for (auto _ : state) world->step(1.0 / 60.0);
    }
}
BENCHMARK(BM_EmptyFrame);

} // namespace
