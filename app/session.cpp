#include "app/session.h"

#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>

#include "platform/engine/build_list.h"
#include "platform/engine/world.h"
#include "platform/prefs/default_prefs_path.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/prefs/open_sqlite_prefs.h"
#include "platform/world_setup.h"

namespace outpost {

void add_session_options(CLI::App& app, SessionOptions& opts) {
    auto* file = app.add_option("--prefs", opts.prefs_file,
                                "Progress store file (default: in the user's data folder)");
    auto* mem = app.add_flag("--memory-prefs", opts.memory_prefs, "Keep progress in memory only");
    file->excludes(mem);
    mem->excludes(file);
    app.add_option("--seed", opts.seed, "Seed of the world's random source")->capture_default_str();
    app.add_option("--data", opts.data_dir, "Data folder with scenes, prefabs and text resources");
}

bool open_session(const SessionOptions& opts, Session& out) {
    // Before the store: a run that cannot find its data leaves no store file behind.
    std::string data_dir = opts.data_dir.empty() ? default_data_dir() : opts.data_dir;
    if (std::string err = check_data_folder(data_dir); !err.empty()) {
        std::fprintf(stderr, "error: %s\n", err.c_str());
        return false;
    }
    if (opts.memory_prefs) {
        out.prefs = std::make_unique<MemoryPrefs>();
    } else {
        // A save that would pass the file-size limit then fails with EFBIG and is reported as
        // a lost save, where the signal would end the game without a word.
        std::signal(SIGXFSZ, SIG_IGN);
        std::string path = opts.prefs_file.empty() ? default_prefs_path() : opts.prefs_file;
        PrefsOpenResult r = open_sqlite_prefs(path);
        if (!r.store) {
            std::fprintf(stderr, "error: %s\n", r.error.c_str());
            return false;
        }
        out.prefs = std::move(r.store);
    }
    WorldConfig cfg;
    cfg.seed = opts.seed;
    cfg.data_dir = data_dir;
    cfg.prefs = out.prefs.get();
    out.world = make_world(cfg);
    return true;
}

} // namespace outpost
