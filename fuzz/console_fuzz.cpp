// Console lines: each input is a script for a fresh world with the game's data and an
// in-memory store, run line by line (a failing line does not end it, so later lines are
// reached too). Frames are rationed: a script may ask for any number, and running them
// all is slow, not wrong.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_data.h"
#include "game_types.h"
#include "platform/console/console.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/world_setup.h"

using namespace outpost;

namespace {

constexpr int kFramesPerInput = 300;
constexpr int kLinesPerInput = 64;

struct FramesSpent {};

std::FILE* null_file() {
    static std::FILE* f = std::fopen("/dev/null", "w");
    return f;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    register_all_types();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view script = fuzz::as_text(data, size);
    MemoryPrefs prefs;
    WorldConfig cfg;
    cfg.prefs = &prefs;
    std::unique_ptr<World> world = make_world(cfg);
    Console console(*world, null_file(), null_file());
    int frames = 0;
    console.set_stepper([&](double dt) {
        if (++frames > kFramesPerInput) throw FramesSpent{};
        world->step(dt);
    });
    int lines = 0;
    try {
        while (!script.empty() && lines++ < kLinesPerInput) {
            size_t end = script.find('\n');
            std::string_view line = script.substr(0, end);
            script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
            std::string err;
            if (!console.execute(line, err) && err.empty()) __builtin_trap();
        }
    } catch (const FramesSpent&) {
    }
    return 0;
}
