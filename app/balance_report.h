#pragma once
#include <string>
#include <vector>

#include "bot/LevelStats.h"

namespace outpost {

// What a balance run was: shown above the table and the plots.
struct BalanceHeading {
    std::string skill;
    int seeds = 0;
    unsigned long long first_seed = 1;
    double wall_time = 0;
    int processes = 0;
};

// The plain table, a line per level of each battlefield.
std::string balance_table(const std::vector<bot::LevelStats>& stats);

// One self-contained page: the heading, four SVG plots (win rate, health left, time against
// the clock, coins held against the next better gun) and the table. Nothing is fetched.
std::string balance_html(const BalanceHeading& h, const std::vector<bot::LevelStats>& stats);

} // namespace outpost
