// A world whose advertising controller has set up and loaded everything: what keeping the
// ads loaded costs each frame, the repeating load attempts and the networks' pump included.
#include <benchmark/benchmark.h>

#include "frame_counter.h"
#include "game_types.h"
#include "platform/world_setup.h"

namespace {

void BM_AdsSteadyFrame(benchmark::State& state) {
    outpost::register_all_types();
    auto world = outpost::make_world();
    if (!world->load_scene("AdsTest").empty()) {
        state.SkipWithError("no AdsTest scene");
        return;
    }
    for (int i = 0; i < 5 * 60; ++i) world->step(1.0 / 60.0); // set up and loaded
    {
        outpost::bench::AllocsPerFrame allocs(state);
        for (auto _ : state) world->step(1.0 / 60.0);
    }
}
BENCHMARK(BM_AdsSteadyFrame);

} // namespace
