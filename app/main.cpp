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
#include "platform/frontend/window_size.h"
#include "platform/render/play.h"

int main(int argc, char** argv) {
    using namespace outpost;
    CLI::App app{"Outpost: a single-player shooter, headless first"};
    app.require_subcommand(1);

    SessionOptions opts;
    std::string script;
    CLI::App* console = app.add_subcommand("console", "Run the game headless under a line-based script");
    add_session_options(*console, opts);
    console->add_option("SCRIPT", script, "Script file (standard input when absent)");

    SessionOptions play_opts;
    PlayOptions play;
    std::string size;
    CLI::App* play_cmd = app.add_subcommand("play", "Open the game in a window, from its splash");
    add_session_options(*play_cmd, play_opts);
    play_cmd->add_option("--size", size, "Window size in pixels, WxH (default 1280x720)");
    play_cmd->add_flag("--fullscreen", play.fullscreen, "Fill the screen");
    play_cmd->add_option("--script", play.script, "Drive the window with console commands (and screenshot FILE)");
    play_cmd->add_flag("--touch", play.touch, "Let the mouse stand in for a finger");
    play_cmd->add_flag("--fps", play.report_fps, "Print how many frames were drawn per second at the end");

    CLI11_PARSE(app, argc, argv);
    if (play_cmd->parsed()) {
        opts = play_opts;
        if (!size.empty() && !parse_window_size(size, play.size)) {
            std::fprintf(stderr, "error: --size wants WxH with each from 64 to 16384, not '%s'\n", size.c_str());
            return 2;
        }
    }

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
    if (play_cmd->parsed()) return run_play(*session.world, play);
    return 0;
}
