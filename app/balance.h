#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "bot/Skill.h"

namespace CLI {
class App;
}

namespace outpost {

struct BalanceOptions {
    bot::BotSkill skill = bot::BotSkill::expert;
    AimAssist assist = AimAssist::Off;
    int seeds = 10;
    uint64_t first_seed = 1;
    int env = -1; // -1: both battlefields
    std::string levels = "1-10";
    std::string report; // the HTML file
    int jobs = 0;       // processes at once; 0: the machine's cores, at most 8
    std::string data_dir;
    int max_tries = 10; // a campaign ends after this many losses in a row of one level
};

void add_balance_options(CLI::App& app, BalanceOptions& o, std::string& skill);
// --assist off|low|high: the aim assist the bot's thumb gets (default off).
void add_assist_option(CLI::App& app, std::string& assist);

// Plays every chosen level on every seed, each seed a campaign of its own from a fresh store
// in a child process, prints the table to `out` and the progress to `err`, and writes the
// report. 0 when every campaign ran and the report was written, 1 otherwise, 2 for options
// that make no sense.
int run_balance(const BalanceOptions& o, std::FILE* out, std::FILE* err);

// "A-B" or "A", each from 1 to 10, A at most B.
bool parse_level_range(const std::string& text, int& first, int& last);

} // namespace outpost
