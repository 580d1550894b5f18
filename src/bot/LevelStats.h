#pragma once
#include <string>
#include <vector>

#include "bot/LevelRecord.h"

namespace outpost::bot {

// One level of one battlefield over every seed of a balance run. Everything is counted over
// first attempts: a player's first go at a level that he has just opened, so a level that
// is lost and replayed is not made to look easier by the replays.
struct LevelStats {
    int env = 0;
    int level = 0;
    int reached = 0;      // campaigns that came to this level
    int won = 0;          // of those, won at the first attempt
    double health = 0;    // mean hit points left (0 for a fall)
    double time_used = 0; // mean game seconds
    double clock = 0;
    double kills = 0;
    int shots = 0;
    int hits = 0;
    double friendly_damage = 0; // mean over the campaigns
    double coins_earned = 0;
    double coins_after = 0;
    double next_gun_price = 0; // mean over the campaigns that still had a better gun to buy
    double gun = 0;            // mean gun number carried

    double win_rate() const { return reached ? static_cast<double>(won) / reached : 0; }
    double accuracy() const { return shots ? static_cast<double>(hits) / shots : 0; }
};

// The stats of battlefield `env`, levels first to last, from the records of any number of
// campaigns (levels outside the range, and replays, are left out).
std::vector<LevelStats> level_stats(const std::vector<LevelRecord>& records, int env, int first,
                                    int last);

// A record as one line of text and back, for the pipe between a campaign and the report.
std::string record_line(const LevelRecord& r);
bool parse_record_line(const std::string& line, LevelRecord& r);

} // namespace outpost::bot
