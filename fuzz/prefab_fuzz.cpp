// Prefab files: the input is data/prefabs/Fuzz.json of a fresh world and is loaded the way
// a scene that names it loads it, so a prefab naming itself or another one is followed.
#include <string>

#include "fuzz_data.h"
#include "game_types.h"
#include "platform/engine/prefab.h"
#include "platform/engine/world.h"

using namespace outpost;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    register_all_types();
    fuzz::scratch_data_dir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put_data_file("prefabs/Fuzz.json", fuzz::as_text(data, size));
    WorldConfig cfg;
    cfg.data_dir = fuzz::scratch_data_dir();
    World world(cfg); // fresh, so nothing of the last input is cached
    std::string err;
    const Prefab* p = world.assets().find<Prefab>("Fuzz", err);
    if (!p && err.empty()) __builtin_trap();
    if (p) {
        int roots = 0;
        for (const ObjectData& o : p->data->objects) roots += o.parent < 0 ? 1 : 0;
        if (roots != 1) __builtin_trap();
    }
    return 0;
}
