// Agents moved by our navigation layer against the same agents in a bare Detour crowd, on
// the same mesh with the same destinations.
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include "frame_counter.h"
#include "platform/engine/world.h"
#include "platform/nav/detour/crowd_setup.h"
#include "platform/nav/detour/detour_mesh.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_world.h"
#include "platform/world_setup.h"

namespace {

using namespace outpost;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRetarget = 120; // frames between new destinations for every agent
constexpr int kTargets = 16;   // destinations per agent, taken in turn
// Both benchmarks time the same frames of the same run, five rounds of new destinations.
constexpr int kMeasured = 5 * kRetarget;

// A 100 x 100 floor with a grid of pillars.
std::string level_json() {
    std::string s = R"({"objects": [{"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [100, 1, 100], "navigation": "Walkable"}]})";
    for (int x = -40; x <= 40; x += 10)
        for (int z = -40; z <= 40; z += 10)
            s +=
                R"(, {"name": "Pillar", "position": [)" + std::to_string(x + 5) + ", 1, " +
                std::to_string(z + 5) +
                R"(], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "navigation": "Obstacle"}]})";
    return s + "]}";
}

struct Plan {
    std::vector<glm::vec3> start;
    std::vector<glm::vec3> targets; // kTargets per agent
};

Plan make_plan(int n) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-45, 45);
    Plan p;
    // On a grid of 1.2 m cells, so that no two start on top of each other, clear of pillars.
    for (int cell = 0; static_cast<int>(p.start.size()) < n; ++cell) {
        glm::vec3 at(-40 + (cell % 66) * 1.2f, 0, -40 + (cell / 66) * 1.2f);
        auto off_grid = [](float v) { return std::abs(std::remainder(v - 5, 10.0f)); };
        if (off_grid(at.x) < 2 && off_grid(at.z) < 2) continue;
        p.start.push_back(at);
        for (int k = 0; k < kTargets; ++k) p.targets.push_back({u(rng), 0, u(rng)});
    }
    return p;
}

void BM_AgentStep(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Plan plan = make_plan(n);
    auto world = make_world();
    world->load_scene_text(level_json());
    std::vector<NavAgent*> agents;
    for (int i = 0; i < n; ++i) {
        SceneObject* o = world->create_object("Agent");
        o->transform().set_position(plan.start[static_cast<size_t>(i)]);
        agents.push_back(o->add_component<NavAgent>());
    }
    uint64_t frame = 0;
    auto step = [&] {
        if (frame % kRetarget == 0) {
            size_t k = (frame / kRetarget) % kTargets;
            for (size_t i = 0; i < agents.size(); ++i)
                agents[i]->set_destination(plan.targets[i * kTargets + k]);
        }
        world->step(kFrame);
        ++frame;
    };
    for (int i = 0; i < 60; ++i) step();
    {
        bench::AllocsPerFrame allocs(state);
        for (auto _ : state) step();
    }
    // Where the agents ended up; equal to the bare crowd's when both did the same work.
    double sum = 0;
    for (NavAgent* a : agents) sum += a->transform().position().x + a->transform().position().z;
    state.counters["position_sum"] = sum;
}
BENCHMARK(BM_AgentStep)->Arg(100)->Arg(1000)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);

void BM_BareCrowdStep(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Plan plan = make_plan(n);
    auto world = make_world();
    world->load_scene_text(level_json());
    NavWorld& nav = *NavWorld::of(*world);
    NavMesh& mesh = *nav.mesh();
    dtCrowd* crowd = dtAllocCrowd();
    init_crowd(*crowd, *mesh.impl().mesh, nav.settings().max_agents,
               nav.settings().agent_radius * 2);
    NavAgent defaults;
    std::vector<int> ids;
    const glm::vec3 place(0.8f, 1.8f, 0.8f), aim(1, 2, 1);
    for (int i = 0; i < n; ++i) {
        glm::vec3 p = plan.start[static_cast<size_t>(i)];
        mesh.nearest(p, place, p);
        dtCrowdAgentParams params = crowd_agent_params(defaults.radius, defaults.height,
                                                       defaults.speed, defaults.acceleration);
        ids.push_back(crowd->addAgent(&p.x, &params));
    }
    uint64_t frame = 0;
    auto step = [&] {
        if (frame % kRetarget == 0) {
            size_t k = (frame / kRetarget) % kTargets;
            for (size_t i = 0; i < ids.size(); ++i) {
                glm::vec3 t;
                NavPolyRef ref = 0;
                // A destination off the mesh leaves the agent without one, as it does ours.
                if (mesh.nearest(plan.targets[i * kTargets + k], aim, t, &ref))
                    crowd->requestMoveTarget(ids[i], static_cast<dtPolyRef>(ref), &t.x);
                else
                    crowd->resetMoveTarget(ids[i]);
            }
        }
        crowd->update(kFrame, nullptr);
        ++frame;
    };
    for (int i = 0; i < 60; ++i) step();
    {
        bench::AllocsPerFrame allocs(state);
        for (auto _ : state) step();
    }
    double sum = 0;
    for (int id : ids) sum += crowd->getAgent(id)->npos[0] + crowd->getAgent(id)->npos[2];
    state.counters["position_sum"] = sum;
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_BareCrowdStep)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kMeasured)
    ->Unit(benchmark::kMicrosecond);

} // namespace
