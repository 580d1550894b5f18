// The bot's whole road, level after level: how many simulated seconds a wall second buys,
// and whether resident memory grows from one level to the next.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "bot/Autoplay.h"
#include "game_types.h"
#include "platform/world_setup.h"

namespace {

long resident_kb() {
    long pages_total = 0, pages_resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
    std::fclose(f);
    return pages_resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Level runs of battlefield `env`, as many as the second argument. Counters: sim_speed
// (simulated seconds per wall second), rss_first_kb (after the first level) and rss_growth_kb
// (from the end of the second level to the end of the last, when the store and the caches
// have settled). OUTPOST_BENCH_RSS=1 prints the figure after each level to standard error.
void BM_AutoplayLevels(benchmark::State& state) {
    outpost::register_all_types();
    const int env = static_cast<int>(state.range(0));
    double sim = 0, wall = 0;
    std::vector<long> rss;
    for (auto _ : state) {
        auto world = outpost::make_world();
        outpost::bot::AutoplayOptions o;
        o.levels = static_cast<int>(state.range(1));
        o.env = env;
        rss.clear();
        o.on_level_end = [&](int) {
            rss.push_back(resident_kb());
            if (std::getenv("OUTPOST_BENCH_RSS"))
                std::fprintf(stderr, "rss %zu %ld\n", rss.size(), rss.back());
        };
        outpost::bot::AutoplayResult r = outpost::bot::run_autoplay(*world, o, nullptr);
        sim += r.sim_time;
        wall += r.wall_time;
        benchmark::DoNotOptimize(r.won);
    }
    state.counters["sim_speed"] = wall > 0 ? sim / wall : 0;
    if (rss.size() >= 2) {
        state.counters["rss_first_kb"] = static_cast<double>(rss.front());
        state.counters["rss_growth_kb"] = static_cast<double>(rss.back() - rss[1]);
    }
}
BENCHMARK(BM_AutoplayLevels)
    ->Args({0, 10})
    ->Args({1, 10})
    ->Args({0, 100})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
