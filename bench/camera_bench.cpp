// One frame of the camera test scene with the rig following a player who walks round a
// pillar, in first person (argument 0) and in the third-person orbit (1), whose
// line-of-sight sweep the pillar blocks for part of each round.
#include <cmath>

#include <benchmark/benchmark.h>

#include "camera/CameraControl.h"
#include "frame_counter.h"
#include "platform/physics/box_collider.h"
#include "platform/world_setup.h"

namespace {

void BM_CameraFrame(benchmark::State& state) {
    auto world = outpost::make_world();
    if (std::string err = world->load_scene("CameraTest"); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    outpost::SceneObject* player = world->find("Player");
    auto* input = player->get_component<outpost::PlayerInput>();
    auto* rig = world->find_component<outpost::CameraControl>();
    rig->clipMask = outpost::LayerMask::all();
    outpost::SceneObject* pillar = world->create_object("Pillar");
    pillar->add_component<outpost::BoxCollider>()->size = {2, 4, 2};
    for (int i = 0; i < 90; ++i) world->step(1.0 / 60.0); // past the start-up smoothing
    if (state.range(0) == 1) {
        input->cameraToggleDown = input->cameraToggleHeld = true;
        world->step(1.0 / 60.0);
        input->cameraToggleDown = input->cameraToggleHeld = false;
        input->moveAxisY = 1;
    }
    float angle = 0;
    int64_t blocked = 0;
    {
        outpost::bench::AllocsPerFrame allocs(state);
        for (auto _ : state) {
            angle += 0.01f;
            player->transform().set_position({4 * std::cos(angle), 0, 4 * std::sin(angle)});
            world->step(1.0 / 60.0);
            blocked += rig->targetDistance < 0;
        }
    }
    state.counters["blocked_share"] =
        static_cast<double>(blocked) / static_cast<double>(state.iterations());
    if (rig->thirdPersonActive != (state.range(0) == 1)) state.SkipWithError("wrong camera mode");
}
BENCHMARK(BM_CameraFrame)->Arg(0)->Arg(1);

} // namespace
