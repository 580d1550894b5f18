// The CPU side of drawing a fight's effects: the quads of a full ring of shots, hits and
// blasts, rebuilt every frame while new traces push the oldest out; no GL context is needed.
#include <memory>

#include <benchmark/benchmark.h>

#include "frame_counter.h"
#include "platform/visual/effect_quads.h"

namespace {

using namespace outpost;

constexpr float kFrame = 1.0f / 60.0f;

void BM_EffectQuads(benchmark::State& state) {
    CombatTraces traces;
    auto quads = std::make_unique<EffectQuads>(); // its arrays are too big for the stack
    EffectEye eye{{0, 1.6f, -10}, {1, 0, 0}, {0, 1, 0}};
    long frame = 0;
    // 50 fighters firing about three shots a second each, half of them striking bodies, and
    // a grenade every two seconds.
    auto step = [&] {
        float now = static_cast<float>(frame) * kFrame;
        for (int k = 0; k < 3; ++k) {
            float x = static_cast<float>((frame * 3 + k) % 50) - 25;
            Trace shot;
            shot.time = now;
            shot.from = {x, 1.5f, 0};
            shot.to = {x * 0.5f, 1, 20};
            traces.add(shot);
            Trace hit;
            hit.kind = (frame + k) % 2 ? TraceKind::Spark : TraceKind::Dust;
            hit.time = now;
            hit.from = shot.to;
            hit.to = {0, 0, -1};
            traces.add(hit);
        }
        if (frame % 120 == 0) {
            Trace blast;
            blast.kind = TraceKind::Blast;
            blast.time = now;
            blast.from = {0, 0, 15};
            traces.add(blast);
        }
        quads->build(traces, now, eye);
        ++frame;
    };
    for (int i = 0; i < 240; ++i) step(); // the ring full
    {
        bench::AllocsPerFrame allocs(state);
        for (auto _ : state) {
            step();
            benchmark::DoNotOptimize(quads->added().data());
        }
    }
    state.counters["quads"] =
        static_cast<double>(quads->added().size() + quads->blended().size()) / 6;
}
BENCHMARK(BM_EffectQuads)->Unit(benchmark::kMicrosecond);

} // namespace
