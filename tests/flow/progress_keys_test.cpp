/*
 * Checks the integers the game keeps in its store: which keys start-up creates, how per-gun names
 * are built, how sums are clamped and how values out of range are read. Start-up fills in only
 * what is absent, while loading the menu also sets the chosen gun and battlefield back to 0.
 * Reading through read_key() limits the value used but does not write it back, so the tests
 * compare it with the raw value from prefs().
 */
#include <climits>

#include <gtest/gtest.h>

#include "flow/ProgressKeys.h"
#include "flow_fixture.h"
#include "platform/prefs/prefs_store.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class ProgressKeys : public FlowTest {};

// First value of each kind of per-gun key, indexed by the GunKey number. The order must follow
// that enum, and a new kind needs an entry here or the loop below reads past the end.
constexpr int kFirst[] = {0, 250, 250, 250, 250, 0, 0, 0, 0};

TEST_F(ProgressKeys, AnEmptyStoreGetsEveryPerGunKeyAndNothingElse) {
    load_scene("MainMenu");
    frames(1);
    for (int g = 0; g < kGunCount; ++g)
        for (int k = 0; k < kGunKeyCount; ++k) {
            const std::string& key = gun_key(static_cast<GunKey>(k), g);
            EXPECT_TRUE(prefs().has(key)) << key;
            EXPECT_EQ(prefs().get(key), kFirst[k]) << key;
        }
    EXPECT_TRUE(prefs().has("CurrentEnvIndex"));
    EXPECT_TRUE(prefs().has("CurrentGunIndex"));
    for (const char* key : {"TotalCurrency", "ActiveLevel", "level1", "level2"})
        EXPECT_FALSE(prefs().has(key)) << key;
}

TEST_F(ProgressKeys, KeysEndInTheGunNumberWithoutLeadingZeros) {
    EXPECT_EQ(gun_key(GunKey::LockedGun, 10), "LockedGun10");
    EXPECT_EQ(gun_key(GunKey::LockedGun, 0), "LockedGun0");
    EXPECT_EQ(gun_key(GunKey::DamageValue, 7), "DamageValue7");
    EXPECT_EQ(gun_key(GunKey::UpgradeFirerateValue, 10), "UpgradeFirerateValue10");
}

TEST_F(ProgressKeys,
       StartUpInEveryScenePassesPresentKeysByAndReloadingTheMenuResetsOnlyTheChoices) {
    prefs().set("LockedGun3", 1);
    prefs().set("DamageValue3", 750);
    prefs().set("UpgradeDamageValue3", 2);
    prefs().set("TotalCurrency", 900);
    prefs().set("level1", 4);
    prefs().set("CurrentGunIndex", 5);
    prefs().set("CurrentEnvIndex", 1);
    load_scene("Scene2"); // gameplay scenes run the start-up pass too
    frames(1);
    // Proves that the start-up pass ran in this scene, so the gun choice still being 5 means the
    // pass left it alone.
    EXPECT_TRUE(prefs().has("LockedGun10"));
    EXPECT_EQ(prefs().get("CurrentGunIndex"), 5);
    load_scene("MainMenu");
    frames(1);
    EXPECT_EQ(prefs().get("LockedGun3"), 1);
    EXPECT_EQ(prefs().get("DamageValue3"), 750);
    EXPECT_EQ(prefs().get("UpgradeDamageValue3"), 2);
    EXPECT_EQ(prefs().get("TotalCurrency"), 900);
    EXPECT_EQ(prefs().get("level1"), 4);
    // Gun 5 and battlefield 1 were stored above; the menu's load puts both back to 0 while the
    // progress keys keep their values.
    EXPECT_EQ(prefs().get("CurrentGunIndex"), 0);
    EXPECT_EQ(prefs().get("CurrentEnvIndex"), 0);
}

TEST_F(ProgressKeys, SumsSaturateAtTheEndsOfTheStoredRange) {
    struct Case {
        int a;
        long long b;
        int want;
    } cases[] = {
        {5, -3, 2},
        {INT_MAX - 100, 400, INT_MAX},
        {INT_MIN + 5, -10, INT_MIN},
        {INT_MAX, 1LL << 40, INT_MAX},
        {0, -(1LL << 40), INT_MIN},
    };
    // The second operand is wider than int and must not be cut down before the sum: the low 32
    // bits of -(1LL << 40) are all zero, so a cut would give 0 in the last case and not INT_MIN.
    for (const Case& c : cases) EXPECT_EQ(saturating_add(c.a, c.b), c.want) << c.a << " + " << c.b;
    // The key is absent here and counts as 0, so the sum stored is 400.
    add_to_key(world(), "TotalCurrency", 400);
    EXPECT_EQ(prefs().get("TotalCurrency"), 400);
}

// What a damaged store holds is used as the nearest value the game could have stored, told
// once per key, and left in the store as it is.
TEST_F(ProgressKeys, StoredValuesAreReadWithinTheirRanges) {
    struct Case {
        const char* key;
        int stored;
        int used;
    } cases[] = {
        {"TotalCurrency", -5, 0},
        {"TotalCurrency", INT_MAX, INT_MAX},
        {"CurrentEnvIndex", 2, 2}, // no nearest battlefield: any other value chooses none
        {"CurrentGunIndex", 11, 10},
        {"ActiveLevel", -1, 0},
        {"ActiveLevel", 11, 11},
        {"ActiveLevel", 12, 11},
        {"level1", -3, 0},
        {"level2", 11, 10},
        {"LockedGun4", 2, 1},
        {"LockedGun10", INT_MIN, 0},
        {"DamageValue7", INT_MIN, 250},
        {"FirerateValue0", 0, 250},
        {"RangeValue2", 1000, 1000},
        {"UpgradeForceValue3", -1, 0},
        {"UpgradeFirerateValue10", INT_MIN, 0},
        {"music", -7, -7}, // not the flow's key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        prefs().set(c.key, c.stored);
        take_log();
        EXPECT_EQ(read_key(world(), c.key), c.used);
        // The second read comes after the bad value has been reported and must still give the
        // limited value.
        EXPECT_EQ(read_key(world(), c.key), c.used);
        EXPECT_EQ(prefs().get(c.key), c.stored);
    }
    // Absent, a key reads 0 whatever its range; a bad value is told once per key.
    EXPECT_EQ(read_key(world(), "DamageValue9"), 0);
    prefs().set("level1", -4);
    EXPECT_EQ(read_key(world(), "level1"), 0);
    prefs().set("UpgradeRangeValue9", -2);
    EXPECT_EQ(read_key(world(), "UpgradeRangeValue9"), 0);
    EXPECT_EQ(read_key(world(), "UpgradeRangeValue9"), 0);
    // The log was last emptied before the "music" reads, so this single line also shows that
    // "music" and the absent key report nothing. level1 was reported for -3 in the table, so -4
    // adds no line, and UpgradeRangeValue9 is told once for its two reads.
    EXPECT_EQ(take_log(),
              std::vector<std::string>{
                  "stored UpgradeRangeValue9 -2 is outside 0 to 2147483647; the game uses 0"});
}

} // namespace
