// One frame of a fight: N agents of factions 1 and 2 facing each other across one
// navigation mesh, guarding, searching, chasing, turning and shooting. Hit points are out of
// reach so that nobody dies and the measured frames stay a fight.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "frame_counter.h"
#include "npc/AI.h"
#include "platform/engine/world.h"
#include "kits/npc/NpcWeapon.h"
#include "platform/nav/nav_agent.h"
#include "platform/world_setup.h"

namespace {

using namespace outpost;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUp = 3600;  // the sides find each other and close in
constexpr int kMeasured = 600; // ten seconds of the fight

std::string num(float v) {
    return std::to_string(v);
}

std::string agent(int i, float x, float z, int faction) {
    std::string id = "a" + std::to_string(i);
    std::string yaw = faction == 1 ? "90" : "-90";
    return R"({"name": "Agent", "layer": 13, "position": [)" + num(x) + ", 0, " + num(z) +
           R"(], "rotation": [0, )" + yaw + R"(, 0], "components": [
        {"type": "NavAgent", "radius": 0.4, "height": 1.8},
        {"type": "CapsuleCollider", "radius": 0.35, "height": 1.45, "center": [0, 0.725, 0]},
        {"type": "CharacterHealth", "hitPoints": 1e9},
        {"type": "NpcWeapon", "damage": 5, "inaccuracy": 3},
        {"type": "AI", "factionNum": )" +
           std::to_string(faction) +
           R"(, "eyeHeight": 1.6, "walkSpeed": 1.5, "objectWithAnims": ")" + id +
           R"(m", "movingYaw": 0, "footSteps": ["footstep"]}],
      "children": [
        {"name": "Model", "id": ")" +
           id + R"(m", "components": [{"type": "ClipPlayer", "clips": [
          {"name": "idle", "length": 2}, {"name": "walk", "length": 1}, {"name": "run", "length": 0.7},
          {"name": "shoot", "length": 0.5}]}]},
        {"name": "Head", "layer": 13, "position": [0, 1.6, 0], "components": [
          {"type": "SphereCollider", "radius": 0.18}, {"type": "CharacterBodyPart", "damageFactor": 2}]}]})";
}

// A 100 x 100 floor with a grid of pillars; faction 1 on the west half, faction 2 on the
// east, in rows 1.5 m apart that start 10 m apart across the middle.
std::string fight_scene(int n) {
    std::string s = R"({"objects": [{"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [100, 1, 100], "navigation": "Walkable"}]},
        {"name": "NPC Manager", "components": [{"type": "FactionRegistry"}]})";
    for (int x = -40; x <= 40; x += 20)
        for (int z = -40; z <= 40; z += 20)
            s +=
                R"(, {"name": "Pillar", "position": [)" + std::to_string(x + 10) + ", 1, " +
                std::to_string(z + 10) +
                R"(], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "navigation": "Obstacle"}]})";
    int per_side = n / 2;
    int rows = (per_side + 59) / 60;
    for (int i = 0; i < n; ++i) {
        int side = i % 2, k = i / 2;
        int row = k % rows, col = k / rows;
        float x = (5 + row * 1.5f) * (side == 0 ? -1 : 1);
        float z = -45 + col * 1.5f;
        s += ",\n" + agent(i, x, z, side == 0 ? 1 : 2);
    }
    return s + "]}";
}

// The fight scene of `state.range(0)` agents, loaded; none (and the benchmark skipped) when
// it does not load.
std::unique_ptr<World> load_fight(benchmark::State& state) {
    auto world = make_world();
    std::string err = world->load_scene_text(fight_scene(static_cast<int>(state.range(0))));
    if (!err.empty()) {
        state.SkipWithError(err.c_str());
        return nullptr;
    }
    return world;
}

// Steps the measured frames, counting allocations, and sets "moving_per_frame": how much
// of the crowd walks or runs, counted outside the clock.
void measure_frames(benchmark::State& state, World& world, const std::vector<AI*>& agents) {
    double moving = 0;
    {
        bench::AllocsPerFrame allocs(state);
        for (auto _ : state) {
            world.step(kFrame);
            state.PauseTiming();
            for (AI* a : agents) moving += glm::length(a->agent->velocity()) > 0.1f ? 1 : 0;
            state.ResumeTiming();
        }
    }
    state.counters["moving_per_frame"] = moving / static_cast<double>(state.iterations());
}

void BM_FightFrame(benchmark::State& state) {
    auto world = load_fight(state);
    if (!world) return;
    for (int i = 0; i < kWarmUp; ++i) world->step(kFrame);
    std::vector<AI*> agents;
    world->find_components(agents);
    auto shots = [&] {
        long total = 0;
        for (AI* a : agents) total += a->NpcWeaponComponent->shotsFired;
        return total;
    };
    long shots_before = shots();
    measure_frames(state, *world, agents);
    long fighting = 0;
    for (AI* a : agents) fighting += a->target ? 1 : 0;
    state.counters["shots_per_frame"] =
        static_cast<double>(shots() - shots_before) / static_cast<double>(state.iterations());
    state.counters["with_target"] = static_cast<double>(fighting);
}
BENCHMARK(BM_FightFrame)->Arg(100)->Arg(1000)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);

// The same sides ordered to run across to each other's ground: ten seconds of a charge in
// which most of the crowd moves while the front ranks meet and shoot. Pools of sequences
// still grow here to their first peaks, so its allocations are those of a fight's start.
void BM_FightCharge(benchmark::State& state) {
    auto world = load_fight(state);
    if (!world) return;
    std::vector<AI*> agents;
    world->find_components(agents);
    for (AI* a : agents) {
        glm::vec3 p = a->transform().position();
        a->GoToPosition({-p.x * 3, 0, p.z}, true);
    }
    for (int i = 0; i < 60; ++i) world->step(kFrame);
    measure_frames(state, *world, agents);
}
BENCHMARK(BM_FightCharge)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kMeasured)
    ->Unit(benchmark::kMicrosecond);

} // namespace
