// A menu frame's worth of prefs reads (the shop reads each gun's stats and lock state).
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "platform/prefs/open_sqlite_prefs.h"

namespace {

void BM_PrefsRead(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "outpost-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on dir holds the name of the real folder.
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("cannot make a temp directory");
        return;
    }
    std::vector<std::string> keys;
    for (const char* family : {"DamageValue", "FireRateValue", "LockedGun", "UpgradeLevel"}) {
        // Four families of ten guns make 40 keys, DamageValue1 to UpgradeLevel10.
        for (int gun = 1; gun <= 10; ++gun) keys.push_back(family + std::to_string(gun));
    }
    {
        // Lives in an inner block so that the store is gone before its folder is removed below.
        outpost::PrefsOpenResult opened = outpost::open_sqlite_prefs(dir + "/prefs.sqlite");
        if (opened.store == nullptr) {
            state.SkipWithError(opened.error.c_str());
        } else {
            int value = 0;
            // Stores 1 to 40, so each read finds a key that exists and a full pass sums to 820.
            for (const auto& key : keys) opened.store->set(key, ++value);
            const outpost::PrefsStore& prefs = *opened.store;
            for (auto _ : state) {
                int sum = 0;
                for (const auto& key : keys) sum += prefs.get(key);
                benchmark::DoNotOptimize(sum);
            }
            // Counts single reads, 40 to an iteration, not menu frames.
            state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PrefsRead);

} // namespace
