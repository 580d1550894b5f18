/*
 * Folds the records of many campaigns into one row per level, and turns single records into lines
 * of text and back. record_line() and parse_record_line() share one field order, so a field added
 * to one must go in the same place in the other, and the count the parser expects must grow with
 * it.
 */
#include "bot/LevelStats.h"

#include <cstdio>

namespace outpost::bot {

std::vector<LevelStats> level_stats(const std::vector<LevelRecord>& records, int env, int first,
                                    int last) {
    std::vector<LevelStats> out;
    // A level with no matching records still gets its row, with reached and the means at 0.
    for (int level = first; level <= last; ++level) {
        LevelStats s;
        s.env = env;
        s.level = level;
        int priced = 0;
        for (const LevelRecord& r : records) {
            if (r.env != env || r.level != level || r.attempt != 1) continue;
            ++s.reached;
            if (r.won) ++s.won;
            s.health += r.health;
            s.time_used += r.time_used;
            // Copied rather than summed: the last matching record gives the clock.
            s.clock = r.clock;
            s.kills += r.kills;
            s.shots += r.shots;
            s.hits += r.hits;
            s.friendly_damage += r.friendly_damage;
            s.coins_earned += static_cast<double>(r.coins_earned);
            s.coins_after += static_cast<double>(r.coins_after);
            s.gun += r.gun;
            if (r.next_gun_price > 0) {
                s.next_gun_price += static_cast<double>(r.next_gun_price);
                ++priced;
            }
        }
        // Shots and hits stay sums, so accuracy() weighs each shot alike: 1 hit of 2 and 9 of 98
        // give 10%.
        if (s.reached > 0) {
            double n = s.reached;
            s.health /= n;
            s.time_used /= n;
            s.kills /= n;
            s.friendly_damage /= n;
            s.coins_earned /= n;
            s.coins_after /= n;
            s.gun /= n;
        }
        // Divided by its own count: prices of 800 and 0 average to 800, not 400.
        if (priced > 0) s.next_gun_price /= priced;
        out.push_back(s);
    }
    return out;
}

std::string record_line(const LevelRecord& r) {
    char buf[300];
    std::snprintf(buf, sizeof buf,
                  "record %d %d %d %d %.3f %.3f %.3f %d %d %d %lld %lld %d %lld %d %.3f\n", r.env,
                  r.level, r.attempt, r.won ? 1 : 0, r.health, r.time_used, r.clock, r.kills,
                  r.shots, r.hits, r.coins_earned, r.coins_after, r.gun, r.next_gun_price,
                  r.friendly_hits, r.friendly_damage);
    return buf;
}

// Fields are written straight into `r` as they are read, so after a false return `r` may be partly
// overwritten.
bool parse_record_line(const std::string& line, LevelRecord& r) {
    int won = 0;
    int n = std::sscanf(line.c_str(),
                        "record %d %d %d %d %lf %lf %lf %d %d %d %lld %lld %d %lld %d %lf", &r.env,
                        &r.level, &r.attempt, &won, &r.health, &r.time_used, &r.clock, &r.kills,
                        &r.shots, &r.hits, &r.coins_earned, &r.coins_after, &r.gun,
                        &r.next_gun_price, &r.friendly_hits, &r.friendly_damage);
    r.won = won != 0;
    return n == 16;
}

} // namespace outpost::bot
