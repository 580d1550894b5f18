// One frame of the menu with the gun shop open: level buttons, the coin display, the price
// texts, the lock state and the stat lists of the gun on display, all read from the store.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "flow/GuiManager.h"
#include "frame_counter.h"
#include "platform/prefs/open_sqlite_prefs.h"
#include "platform/world_setup.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "outpost-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("cannot make a temp directory");
        return;
    }
    {
        outpost::PrefsOpenResult opened = outpost::open_sqlite_prefs(dir + "/prefs.sqlite");
        if (!opened.store) {
            state.SkipWithError(opened.error.c_str());
        } else {
            outpost::WorldConfig config;
            config.prefs = opened.store.get();
            auto world = outpost::make_world(config);
            std::string err = world->load_scene("MainMenu");
            outpost::GuiManager* gui = outpost::GuiManager::instance.get();
            if (!err.empty() || !gui) {
                state.SkipWithError(("cannot load the menu: " + err).c_str());
            } else {
                opened.store->set("TotalCurrency", 123456);
                opened.store->set("UpgradeDamageValue3", 2);
                opened.store->set("LockedGun3", 1); // owned: its upgrade buttons read the table too
                gui->Play();
                gui->GunSelect(3); // a gun part way through the table
                // past the ads' first loads, which are the menu's start-up
                for (int i = 0; i < 600; ++i) world->step(1.0 / 60.0);
                outpost::bench::AllocsPerFrame allocs(state);
                for (auto _ : state) world->step(1.0 / 60.0);
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_MenuFrame);

} // namespace
