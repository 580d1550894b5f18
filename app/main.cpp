// outpost: the game's executables. Argument parsing only; the work is in src/.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "app/session.h"
#include "game_types.h"
#include "platform/console/console.h"
#include "platform/engine/world.h"

int main(int argc, char** argv) {
    using namespace outpost;
    CLI::App app{"Outpost: a single-player shooter, headless first"};
    app.require_subcommand(1);

    SessionOptions opts;
    std::string script;
    CLI::App* console = app.add_subcommand("console", "Run the game headless under a line-based script");
    add_session_options(*console, opts);
    console->add_option("SCRIPT", script, "Script file (standard input when absent)");

    CLI11_PARSE(app, argc, argv);

    register_all_types();
    Session session;
    if (!open_session(opts, session)) return 1;

    if (console->parsed()) {
        Console c(*session.world, stdout, stderr);
        if (script.empty()) return c.run(std::cin);
        std::ifstream in(script);
        if (!in) {
            std::fprintf(stderr, "error: cannot read script '%s'\n", script.c_str());
            return 2;
        }
        return c.run(in);
    }
    return 0;
}
