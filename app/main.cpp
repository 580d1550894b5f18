// outpost: the game's executables. Argument parsing only; the work is in src/.
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/balance.h"
#include "app/session.h"
#include "app/window_pilot.h"
#include "bot/Autoplay.h"
#include "game_types.h"
#include "kits/minimap/minimap_pictures.h"
#include "platform/app/resident_memory.h"
#include "platform/app/save_error_watch.h"
#include "platform/console/console.h"
#include "platform/engine/world.h"
#include "platform/files/whole_file.h"
#include "platform/frontend/window_size.h"
#include "platform/render/play.h"

// Declares the four subcommands, parses the command line, checks what the parser could not, and
// then hands over to the one chosen. Bad usage, including a script that cannot be read, ends with
// 2 before any session is opened; a session that fails to open ends with 1. The balance command
// leaves early, because its campaigns open sessions of their own in child processes. The other
// three share one session and one watch on failed saves.
int main(int argc, char** argv) {
    using namespace outpost;
    CLI::App app{"Outpost: a single-player shooter, headless first"};
    // Exactly one subcommand must be given, so at most one of the parsed() branches below applies.
    app.require_subcommand(1);

    SessionOptions opts;
    std::string script;
    CLI::App* console =
        app.add_subcommand("console", "Run the game headless under a line-based script");
    add_session_options(*console, opts);
    console->add_option("SCRIPT", script, "Script file (standard input when absent)");

    SessionOptions auto_opts;
    bot::AutoplayOptions autoplay;
    CLI::App* auto_cmd = app.add_subcommand(
        "autoplay", "Let the built-in bot play from the splash, headless, and print what happened");
    add_session_options(*auto_cmd, auto_opts);
    auto_cmd->add_option("--levels", autoplay.levels, "Level runs to play (each a win or a loss)")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    auto_cmd
        ->add_option("--env", autoplay.env,
                     "Battlefield to play, 0 or 1 (default: the bot's choice)")
        ->check(CLI::Range(0, 1));
    // Holds the default before the option is added, because capture_default_str copies the value
    // of that moment into the help text. The same goes for the other option variables with
    // defaults.
    std::string skill = "expert";
    auto_cmd
        ->add_option("--skill", skill,
                     "How well the bot plays: novice, average or expert (flawless, the default)")
        ->check(CLI::Validator(
            [](std::string& v) {
                return bot::parse_skill(v) ? std::string()
                                           : "not a skill: novice, average or expert";
            },
            "SKILL"))
        ->capture_default_str();
    std::string assist = "off";
    add_assist_option(*auto_cmd, assist);
    auto_cmd->add_flag("--verbose", autoplay.verbose, "Also show each touch and the game's log");
    bool memory_report = false;
    auto_cmd->add_flag("--memory-report", memory_report,
                       "Print the resident memory at each level's end on standard error");

    // Takes no session options: play_campaign fills in its own, with the preferences in memory and
    // one seed for each campaign.
    BalanceOptions balance;
    std::string balance_skill = "expert";
    CLI::App* balance_cmd = app.add_subcommand(
        "balance", "Let the bot play each level on many seeds and report how hard each was");
    std::string balance_assist = "off";
    add_balance_options(*balance_cmd, balance, balance_skill);
    add_assist_option(*balance_cmd, balance_assist);

    SessionOptions play_opts;
    PlayOptions play;
    std::string size;
    CLI::App* play_cmd = app.add_subcommand("play", "Open the game in a window, from its splash");
    add_session_options(*play_cmd, play_opts);
    play_cmd->add_option("--size", size, "Window size in pixels, WxH (default 1280x720)");
    play_cmd->add_flag("--fullscreen", play.fullscreen, "Fill the screen");
    play_cmd->add_option("--script", play.script,
                         "Drive the window with console commands (and screenshot FILE)");
    play_cmd->add_flag("--touch", play.touch, "Let the mouse stand in for a finger");
    play_cmd->add_flag("--fps", play.report_fps,
                       "Print how many frames were drawn per second at the end");
    std::string render_scale;
    play_cmd->add_option("--render-scale", render_scale,
                         "Draw the 3D view at this share of the window's resolution, 0.25 to 1 "
                         "(the interface stays sharp), or 'auto' to follow the frame time");
    // Kept so that --levels and --fast can name it as a requirement; either of them without --bot
    // is then a parse error and ends with 2.
    CLI::Option* bot_opt =
        play_cmd
            ->add_option("--bot", play.bot,
                         "Let the bot play through the devices: keys (mouse and keyboard) or touch")
            ->check(CLI::IsMember({"keys", "touch"}));
    play_cmd
        ->add_option("--levels", play.bot_levels,
                     "With --bot: end after that many level runs and print the result")
        ->check(CLI::Range(1, 100000))
        ->needs(bot_opt);
    play_cmd
        ->add_flag("--fast", play.bot_fast,
                   "With --bot: take the fixed steps as fast as the machine can")
        ->needs(bot_opt);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help prints and ends well; a wrong word on the command line is a usage error,
        // which ends with 2 as the console's and --size's do, not the parser's own numbers.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // Each command with a session fills its own SessionOptions, and the chosen one is moved to
    // opts before the session is opened. The console command was bound to opts directly and needs
    // no copy.
    if (auto_cmd->parsed()) opts = auto_opts;
    if (play_cmd->parsed()) {
        opts = play_opts;
        // Left out, --size is an empty string and play.size keeps its default. The same test lets
        // --render-scale be absent.
        if (!size.empty() && !parse_window_size(size, play.size)) {
            std::fprintf(stderr, "error: --size wants WxH with each from 64 to 16384, not '%s'\n",
                         size.c_str());
            return 2;
        }
        if (!render_scale.empty() && !parse_render_scale(render_scale, play)) {
            std::fprintf(stderr,
                         "error: --render-scale wants 'auto' or a share from 0.25 to 1, "
                         "not '%s'\n",
                         render_scale.c_str());
            return 2;
        }
    }

    // A script is read whole, before anything else starts: only a regular file, of a
    // script's size at most (a folder would pass for an empty script, a device or a pipe
    // might never end).
    std::string script_text;
    // At most one of the two names is set, since they belong to different subcommands, so one
    // buffer is enough. The console runs from this text later; for play the loop only makes sure
    // that the file can be read, and run_play receives its name.
    for (const std::string* s : {&script, &play.script}) {
        std::string why;
        if (!s->empty() && !read_whole_file(*s, FileKind::Script, script_text, why)) {
            std::fprintf(stderr, "error: script '%s' %s\n", s->c_str(), why.c_str());
            return 2;
        }
    }

    // Comes before both ways on: the processes that run_balance forks inherit the registered
    // types, and the session below is opened after it.
    register_all_types();
    if (balance_cmd->parsed()) {
        // The parser has already limited the words, so value_or is only the fallback that
        // unpacking the optional needs.
        balance.skill = bot::parse_skill(balance_skill).value_or(bot::BotSkill::expert);
        balance.assist = bot::parse_assist(balance_assist).value_or(AimAssist::Off);
        return run_balance(balance, stdout, stderr);
    }
    // Shared, because the deleter of the watch below holds it too, and for play that watch goes
    // into the options given to run_play.
    auto session = std::make_shared<Session>();
    if (!open_session(opts, *session)) return 1;

    // A save the game itself makes (a reward, a purchase) returns to nobody who would tell.
    // The watch holds the session, so that whoever keeps the watch keeps both, in order.
    std::shared_ptr<SaveErrorWatch> saves(new SaveErrorWatch(*session->prefs, stderr),
                                          [session](SaveErrorWatch* w) { delete w; });
    if (console->parsed()) {
        Console c(*session->world, stdout, stderr);
        int status = 0;
        // Without a script name the console reads commands from standard input as they come;
        // otherwise it runs from the text read earlier, so later changes to the file make no
        // difference.
        if (script.empty()) {
            status = c.run(std::cin);
        } else {
            std::istringstream in(script_text);
            status = c.run(in);
        }
        // A failed save only turns a success into 1; a status that the script itself ended with is
        // passed on unchanged.
        return status == 0 && saves->failed() ? 1 : status;
    }
    if (auto_cmd->parsed()) {
        // The session and the bot take the same seed, so one --seed option sets both.
        autoplay.seed = opts.seed;
        autoplay.skill = bot::parse_skill(skill).value_or(bot::BotSkill::expert);
        autoplay.assist = bot::parse_assist(assist).value_or(AimAssist::Off);
        // The callback is set only on request. Its lines go to standard error, apart from the
        // account of the run on standard output.
        if (memory_report)
            autoplay.on_level_end = [](int ended) {
                std::fprintf(stderr, "level-end: %d rss_kib=%lld\n", ended,
                             static_cast<long long>(resident_memory_kib()));
            };
        bot::AutoplayResult r = bot::run_autoplay(*session->world, autoplay, stdout);
        // A run counts as a success only if the bot ended without an error and no save failed.
        // Lost levels alone do not change the exit status.
        return r.error.empty() && !saves->failed() ? 0 : 1;
    }
    if (play_cmd->parsed()) {
        play.pilot = bot_pilot(opts.seed);
        play.minimap = minimap_pictures;
        // the gameplay scenes, from build index 2 on; the splash and the menu play upright too
        play.sideways_only = [](const World& w) { return w.scene_index() >= 2; };
        // Gives the play options a share in the watch and, through its deleter, in the session, so
        // both live at least as long as these options or a copy of them.
        play.keep_alive.push_back(saves);
        return run_play(*session->world, play);
    }
    return 0;
}
