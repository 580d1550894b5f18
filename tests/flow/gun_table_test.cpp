#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/GunUpgradeTable.h"
#include "flow_fixture.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

TEST(GunTable, ReadsTheEntryACounterSelectsHeldWithinTheList) {
    struct Case {
        const char* line;
        int counter;
        bool ok;
        int count;
        int value;
    } cases[] = {
        {"20,28,35", 0, true, 3, 20},
        {"20,28,35", 2, true, 3, 35},
        {"20,28,35", 5, true, 3, 35},  // a stored counter past the end
        {"20,28,35", -3, true, 3, 20}, // and one below 0
        {" 7 , 8\r", 1, true, 2, 8},   // white space and a carriage return
        {"-4", 0, false, 0, 0},        // no stat of a gun is 0 or less
        {"5,0", 0, false, 0, 0},
        {"1,x,3", 0, false, 0, 0},
        {"", 0, false, 0, 0},
        {"1,,2", 0, false, 0, 0},
        {"1,2,", 0, false, 0, 0},
        {"1.5,2", 0, false, 0, 0},
        {"99999999999", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        StatEntry e = read_stat(c.line, c.counter);
        EXPECT_EQ(e.ok, c.ok) << c.line;
        if (!c.ok) continue;
        EXPECT_EQ(e.count, c.count) << c.line;
        EXPECT_EQ(e.value, c.value) << c.line << " @" << c.counter;
    }
}

TEST(GunTable, SplitsAtLineFeedsOnly) {
    EXPECT_THAT(split_at_line_feeds("1,2\r\n3\n"), ElementsAre("1,2\r", "3", ""));
    EXPECT_THAT(split_at_line_feeds("5"), ElementsAre("5"));
}

TEST(GunTable, FaultsNameTheLineAsAnEditorCountsIt) {
    std::vector<std::string> good(kGunTableLines, "1,2,3");
    EXPECT_TRUE(check_gun_table(good).empty());
    good.push_back("not read"); // lines from 33 on are ignored
    EXPECT_TRUE(check_gun_table(good).empty());

    std::vector<std::string> bad(kGunTableLines, "1,2,3");
    bad[11] = "200, x ,300";
    bad[20] = "5, 0";
    bad[22] = "-35";
    bad[32] = "";
    auto faults = check_gun_table(bad);
    ASSERT_EQ(faults.size(), 4u);
    EXPECT_EQ(faults[0], "line 12 (force of gun 0), entry 2: 'x' is not an integer");
    EXPECT_EQ(faults[1], "line 21 (force of gun 9), entry 2: '0' is not above 0");
    EXPECT_EQ(faults[2], "line 23 (range of gun 0), entry 1: '-35' is not above 0");
    EXPECT_EQ(faults[3], "line 33 (range of gun 10), entry 1: '' is not an integer");

    std::vector<std::string> short_table(30, "1,2");
    faults = check_gun_table(short_table);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_THAT(faults[0], HasSubstr("has 30 lines, needs 33"));
}

class ShippedGunTable : public FlowTest {};

// The table is data, but the shop's promises rest on it: every upgrade a visible step on
// its bar, later guns stronger, and the best gun reaching the full bar.
TEST_F(ShippedGunTable, EveryUpgradeIsAVisibleStepAndLaterGunsAreStronger) {
    auto table = shipped_gun_table();
    ASSERT_GE(table.size(), 33u);
    const int full[] = {100, 1200, 2000};
    for (int stat = 0; stat < 3; ++stat)
        for (int g = 0; g < 11; ++g) {
            const auto& list = table[static_cast<size_t>(stat * 11 + g)];
            SCOPED_TRACE("line " + std::to_string(stat * 11 + g + 1));
            EXPECT_GE(list.size(), 5u);
            EXPECT_LE(list.size(), 10u);
            for (size_t n = 1; n < list.size(); ++n)
                EXPECT_GE(list[n] - list[n - 1], full[stat] / 50);
            EXPECT_LE(list.back(), full[stat]);
            if (g > 0) {
                const auto& weaker = table[static_cast<size_t>(stat * 11 + g - 1)];
                EXPECT_GT(list.front(), weaker.front());
                EXPECT_GT(list.back(), weaker.back());
            }
        }
    EXPECT_EQ(table[10].back(), 100);
    EXPECT_EQ(table[21].back(), 1200);
    EXPECT_EQ(table[32].back(), 2000);
}

// A player who saves for the dearest gun spends a little on the way: two damage upgrades
// of the gun in hand must not make the dearest gun look no better, or the shop has nothing
// left to save for long before the last level; and once it is bought, its own upgrades
// outlast every other gun's.
TEST_F(ShippedGunTable, TheDearestGunStaysWorthSavingForAndKeepsUpgradesToBuy) {
    auto table = shipped_gun_table();
    ASSERT_GE(table.size(), 33u);
    const auto& dearest = table[10];
    for (size_t g = 0; g < 10; ++g) {
        SCOPED_TRACE("gun " + std::to_string(g));
        ASSERT_GE(table[g].size(), 3u);
        EXPECT_GT(dearest.front(), table[g][2]);
        EXPECT_GT(dearest.size(), table[g].size());
    }
}

} // namespace
