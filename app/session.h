#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/prefs/prefs_store.h"
#include "platform/engine/world.h"

namespace CLI {
class App;
}

namespace outpost {

// What every subcommand shares: where progress is kept, the seed, the data folder.
struct SessionOptions {
    std::string prefs_file;
    bool memory_prefs = false;
    uint64_t seed = 1;
    std::string data_dir;
};

struct Session {
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<World> world;
};

void add_session_options(CLI::App& app, SessionOptions& opts);
// Opens the store and makes the world; prints why and returns false when the data folder or
// the store cannot be used.
bool open_session(const SessionOptions& opts, Session& out);

} // namespace outpost
