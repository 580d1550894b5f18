// Scene files: the reader and its checks, as a scene load runs them, against every
// component type of the game. Prefabs the input names come from the shipped data.
#include <memory>
#include <string>

#include "fuzz_data.h"
#include "game_types.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/world.h"

using namespace outpost;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    register_all_types();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One world for all inputs: what it caches between reads is shipped prefabs only.
    static World world;
    std::string err;
    std::unique_ptr<SceneData> scene =
        read_scene_data(world, fuzz::as_text(data, size), "scenes/Fuzz.json", err);
    // A refusal must say why; a scene that reads has its parents before their children.
    if (!scene && err.empty()) __builtin_trap();
    if (scene)
        for (size_t i = 0; i < scene->objects.size(); ++i)
            if (scene->objects[i].parent >= static_cast<int>(i)) __builtin_trap();
    return 0;
}
