/*
 * Declares the command-line options that describe a session and opens one from them. The
 * validators reject bad text during the parse; open_session then checks the data folder, opens a
 * store in memory or on disk, and builds the world on top of it. The Session owns both, and the
 * world is given a plain pointer to the store.
 */
#include "app/session.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "platform/engine/build_list.h"
#include "platform/engine/world.h"
#include "platform/prefs/default_prefs_path.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/prefs/open_sqlite_prefs.h"
#include "platform/world_setup.h"

namespace outpost {

namespace {
// An empty path would quietly mean the default one; a user who typed the option meant a file.
const CLI::Validator kNotEmpty(
    [](std::string& s) { return s.empty() ? std::string("must not be empty") : std::string(); }, "PATH");

// Only the digits of 0 to 2^64-1: the parser alone would wrap "-1" and cut "1e3".
const CLI::Validator kSeed(
    [](std::string& s) {
        uint64_t v = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        bool digits = !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
        // Three conditions in one: digits only, no overflow, and the whole text read.
        // "18446744073709551616" fails with out of range, and "1e3" because it is not all digits.
        // The empty result means accepted.
        if (digits && r.ec == std::errc() && r.ptr == s.data() + s.size()) return std::string();
        return "'" + s + "' is not a seed from 0 to 18446744073709551615";
    },
    "SEED");
} // namespace

// opts is bound by reference and must outlive the parse; the seed shown in the help is the value
// it holds at this call.
void add_session_options(CLI::App& app, SessionOptions& opts) {
    auto* file = app.add_option("--prefs", opts.prefs_file, "Progress store file (default: in the user's data folder)")
                     ->check(kNotEmpty);
    auto* mem = app.add_flag("--memory-prefs", opts.memory_prefs, "Keep progress in memory only");
    file->excludes(mem);
    mem->excludes(file);
    app.add_option("--seed", opts.seed, "Seed of the world's random source")->check(kSeed)->capture_default_str();
    app.add_option("--data", opts.data_dir, "Data folder with scenes, prefabs and text resources")->check(kNotEmpty);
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
        std::string path = opts.prefs_file.empty() ? default_prefs_path() : opts.prefs_file;
        PrefsOpenResult r = open_sqlite_prefs(path);
        // A null store marks failure, and the reason is in r.error.
        if (!r.store) {
            std::fprintf(stderr, "error: %s\n", r.error.c_str());
            return false;
        }
        out.prefs = std::move(r.store);
    }
    WorldConfig cfg;
    cfg.seed = opts.seed;
    cfg.data_dir = data_dir;
    // Not an owning pointer: out.prefs must stay in place for as long as the world uses it.
    cfg.prefs = out.prefs.get();
    out.world = make_world(cfg);
    return true;
}

} // namespace outpost
