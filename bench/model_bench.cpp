// The CPU side of drawing 50 fighting characters: picking each one's clips from its
// animation state (an animator's values, its own movement, and fields of a component the way
// the shipped characters' deaths and hits are read), cross-fading, posing and skinning, and
// filling the frame's draw list; no GL context is needed for any of it. And the same for a
// whole frame of the desert's last level as it is shipped.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "flow/GuiManager.h"
#include "flow/Wavespawner.h"
#include "frame_counter.h"
#include "kits/fps/PlayerCharacter.h"
#include "platform/anim/animator.h"
#include "platform/engine/world.h"
#include "platform/model/figure.h"
#include "platform/model/load_model.h"
#include "platform/model/model_scene.h"
#include "platform/prefs/prefs_store.h"
#include "platform/visual/shape.h"
#include "platform/world_setup.h"

namespace {

using namespace outpost;

constexpr float kFrame = 1.0f / 60.0f;

std::string crowd(int n) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < n; ++i) {
        if (i) s += ",";
        s += R"({"name": "C)" + std::to_string(i) + R"(", "position": [)" +
             std::to_string(i % 10 * 2) + ", 0, " + std::to_string(i / 10 * 2) +
             R"(], "components": [
          {"type": "Animator", "parameters": [{"name": "Attacking"}, {"name": "Idle", "value": true}]},
          {"type": "Shape", "lit": false},
          {"type": "Model", "asset": "figure.glb", "clips": [
            {"state": "Shape.lit", "clip": "die", "loop": false},
            {"state": "Shape.radius", "clip": "hit", "loop": false},
            {"state": "Attacking", "clip": "fire"}, {"state": "running", "clip": "run", "ground_speed": 4},
            {"state": "moving", "clip": "walk", "ground_speed": 1.5}, {"state": "Idle", "clip": "idle"}]}]})";
    }
    return s + "]}";
}

void BM_ModelDrawList(benchmark::State& state) {
    auto world = make_world();
    int n = static_cast<int>(state.range(0));
    if (std::string err = world->load_scene_text(crowd(n)); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    model::ModelScene scene;
    std::vector<uint8_t> bytes = model::figure_doc().glb();
    scene.put("figure.glb", model::load_model(bytes, "figure.glb").model);
    std::vector<Animator*> animators;
    world->find_components(animators);
    std::vector<Shape*> shapes;
    world->find_components(shapes);
    model::DrawList list;
    long frame = 0;
    // Each character walks, runs, stands or fires in turn, staggered, so that fades go on
    // somewhere in every frame.
    auto step = [&] {
        for (size_t i = 0; i < animators.size(); ++i) {
            long phase = (frame + static_cast<long>(i) * 7) / 45 % 4;
            float speed = phase == 0 ? 1.5f : phase == 1 ? 4.0f : 0.0f;
            animators[i]->transform().translate({0, 0, speed * kFrame});
            animators[i]->set_bool("Attacking", phase == 3);
            if (frame % 90 == static_cast<long>(i)) shapes[i]->radius -= 1; // a hit now and then
        }
        scene.build(*world, kFrame, {0, 1.6f, -10}, list);
        ++frame;
    };
    for (int i = 0; i < 240; ++i) step(); // every instance and the list at their full size
    {
        bench::AllocsPerFrame allocs(state);
        for (auto _ : state) {
            step();
            benchmark::DoNotOptimize(list.joints.data());
        }
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_ModelDrawList)->Arg(50)->Unit(benchmark::kMicrosecond);

// Every model of a battle frame of the desert's last level listed for drawing: the ground's
// tiles, the walls, houses and cover, the land beyond the walls and the marks on the ground,
// the soldiers closing in and the friends, the gun in hand and the arms that hold it. The
// world is stepped into the fight first, as the battle frame's benchmark is; the list is built
// for one moment of it, again and again.
void BM_BattleDrawList(benchmark::State& state) {
    auto world = make_world();
    world->prefs().set("ActiveLevel", 10);
    GuiManager::FGunDamage = 60;
    GuiManager::FGunRange = 500;
    if (std::string err = world->load_scene("Scene1"); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    world->step(1.0 / 60.0);
    if (auto* waves = world->find_component<Wavespawner>()) waves->set_enabled(false);
    world->find("FPS Player")->get_component<PlayerCharacter>()->invulnerable = true;
    for (int i = 0; i < 600; ++i) world->step(1.0 / 60.0);
    model::ModelScene scene;
    model::DrawList list;
    glm::vec3 eye = world->main_camera()->transform().position();
    for (int i = 0; i < 60; ++i) scene.build(*world, kFrame, eye, list); // every file read
    if (!scene.take_errors().empty()) {
        state.SkipWithError("a shipped model cannot be drawn");
        return;
    }
    {
        bench::AllocsPerFrame allocs(state);
        for (auto _ : state) {
            scene.build(*world, kFrame, eye, list);
            benchmark::DoNotOptimize(list.joints.data());
        }
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_BattleDrawList)->Unit(benchmark::kMicrosecond);

} // namespace
