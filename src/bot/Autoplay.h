#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bot/LevelRecord.h"
#include "bot/Skill.h"

namespace outpost {
class World;
}

namespace outpost::bot {

struct AutoplayOptions {
    int levels = 10; // level runs to play; each ends in a win or a loss
    int env = -1;    // the battlefield, or -1 for the bot's own choice
    uint64_t seed = 1;
    BotSkill skill = BotSkill::expert;
    // The aim assist of its thumb; off keeps its play as it has always been.
    AimAssist assist = AimAssist::Off;
    bool verbose = false;
    double frame_time = 1.0 / 60.0;
    // Unscaled seconds without a level's end after which the run gives up as stuck.
    double stuck_after = 1800;
    // Called after each level run has ended with how many have ended so far (benchmarks
    // take their measures there).
    std::function<void(int ended)> on_level_end;
    // Called with the record of each level run as it ends; the run stops early, without an
    // error, when it returns false.
    std::function<bool(const LevelRecord&)> keep_going;
};

struct AutoplayResult {
    int won = 0;
    int lost = 0;
    long long coins_earned = 0;
    long long coins_spent = 0;
    int guns_owned = 0;
    double game_time = 0; // seconds of game time the run took
    double sim_time = 0;  // seconds the frames stood for, game time stopped or not
    uint64_t frames = 0;
    double wall_time = 0;             // seconds of the machine's clock
    std::string error;                // why the run stopped early; empty when it played them all
    std::vector<LevelRecord> records; // every level run, in order
};

// Plays from the splash (build index 0) until `levels` level runs have ended, stepping the
// world at a fixed frame time as fast as the machine allows, and writes the transcript to
// `out`, then a win tally per level and the summary line last.
AutoplayResult run_autoplay(World& w, const AutoplayOptions& o, std::FILE* out);

// summary: won=W lost=L coins_earned=E coins_spent=S guns_owned=G game_time=T wall_time=X sim_fps=F
std::string summary_line(const AutoplayResult& r);

} // namespace outpost::bot
