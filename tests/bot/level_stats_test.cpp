#include <gtest/gtest.h>

#include "bot/LevelStats.h"

namespace outpost::testing {
namespace {

bot::LevelRecord run(int env, int level, int attempt, bool won, double health, int shots, int hits,
                     long long next_price = 0) {
    bot::LevelRecord r;
    r.env = env;
    r.level = level;
    r.attempt = attempt;
    r.won = won;
    r.health = health;
    r.time_used = 60;
    r.clock = 150;
    r.shots = shots;
    r.hits = hits;
    r.next_gun_price = next_price;
    return r;
}

// Two campaigns on battlefield 0: the first loses level 2 and wins it on the replay, the
// second never comes to level 2. Replays, other battlefields and levels out of range stay
// out; the price of the next gun is averaged only where there was one to buy.
TEST(LevelStats, CountFirstAttemptsOfTheChosenLevelsOnly) {
    std::vector<bot::LevelRecord> records = {
        run(0, 1, 1, true, 90, 10, 9, 500), run(0, 2, 1, false, 0, 20, 10),
        run(0, 2, 2, true, 100, 30, 30),    run(0, 3, 1, true, 50, 5, 5),
        run(0, 1, 1, true, 70, 10, 7, 0),   run(1, 2, 1, true, 100, 40, 40),
    };
    std::vector<bot::LevelStats> s = bot::level_stats(records, 0, 1, 2);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].level, 1);
    EXPECT_EQ(s[0].reached, 2);
    EXPECT_DOUBLE_EQ(s[0].win_rate(), 1.0);
    EXPECT_DOUBLE_EQ(s[0].health, 80);
    EXPECT_DOUBLE_EQ(s[0].accuracy(), 16.0 / 20);
    EXPECT_DOUBLE_EQ(s[0].next_gun_price, 500);

    EXPECT_EQ(s[1].reached, 1);
    EXPECT_DOUBLE_EQ(s[1].win_rate(), 0.0);
    EXPECT_DOUBLE_EQ(s[1].health, 0);
    EXPECT_DOUBLE_EQ(s[1].accuracy(), 0.5);
    EXPECT_DOUBLE_EQ(s[1].next_gun_price, 0);

    std::vector<bot::LevelStats> none = bot::level_stats(records, 1, 5, 5);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].reached, 0);
    EXPECT_DOUBLE_EQ(none[0].win_rate(), 0.0);
}

TEST(LevelStats, ARecordCrossesThePipeWhole) {
    bot::LevelRecord r = run(1, 7, 3, true, 42.5, 61, 52, 2200);
    r.kills = 30;
    r.coins_earned = 1875;
    r.coins_after = 4180;
    r.gun = 9;
    r.time_used = 57.883;
    bot::LevelRecord back;
    ASSERT_TRUE(bot::parse_record_line(bot::record_line(r), back));
    EXPECT_EQ(bot::record_line(back), bot::record_line(r));
    EXPECT_FALSE(bot::parse_record_line("record 1 7 3", back));
    EXPECT_FALSE(bot::parse_record_line("error stuck", back));
}

} // namespace
} // namespace outpost::testing
