// One frame of the first gameplay scene at its last level: four soldiers closing in and
// firing at the player, who fires back on full automatic (over their heads, so that the
// fight goes on), with the HUD, the minimap and the camera rig running. The waves are held
// back: spawning them is a level's start-up, not its steady state.
#include <benchmark/benchmark.h>

#include "flow/GuiManager.h"
#include "flow/LevelManager.h"
#include "flow/Wavespawner.h"
#include "frame_counter.h"
#include "kits/fps/PlayerCharacter.h"
#include "kits/soldier/SoldierBrain.h"
#include "platform/prefs/prefs_store.h"
#include "platform/world_setup.h"

namespace {

void BM_BattleFrame(benchmark::State& state) {
    auto world = outpost::make_world();
    world->prefs().set("ActiveLevel", 10);
    world->prefs().set("LockedGun10", 1);
    world->prefs().set("CurrentGunIndex", 10);
    outpost::GuiManager::FGunDamage = 60;
    outpost::GuiManager::FGunRange = 500;
    if (std::string err = world->load_scene("Scene1"); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    // The level's own group, waves included, comes on in the first frame.
    world->step(1.0 / 60.0);
    auto* waves = world->find_component<outpost::Wavespawner>();
    if (!waves) {
        state.SkipWithError("no wave spawner in the active level");
        return;
    }
    waves->set_enabled(false);
    auto* player = world->find("FPS Player")->get_component<outpost::PlayerCharacter>();
    player->invulnerable = true;
    world->input().set(outpost::Control::Fire, 1);
    world->input().set(outpost::Control::Look, 0, 1);      // up to the pitch limit
    for (int i = 0; i < 600; ++i) world->step(1.0 / 60.0); // soldiers in range and firing
    auto* gun = player->inventory->currentFirearm.get();
    // A long run would otherwise outlast the level's clock and measure the level's end.
    auto* level = world->find_component<outpost::LevelManager>();
    std::vector<outpost::SoldierBrain*> soldiers;
    world->find_components(soldiers);
    int shots = 0;
    {
        outpost::bench::AllocsPerFrame allocs(state);
        for (auto _ : state) {
            gun->reserve = 1000; // never runs dry
            if (level) level->levelTimeLeft = level->LevelTotalTime;
            world->step(1.0 / 60.0);
        }
    }
    for (auto* s : soldiers) shots += s->shotsFired;
    state.counters["soldiers"] = static_cast<double>(soldiers.size());
    if (shots == 0) state.SkipWithError("the soldiers never fired");
}
BENCHMARK(BM_BattleFrame);

} // namespace
