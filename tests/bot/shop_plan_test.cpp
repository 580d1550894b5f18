/*
 * Feeds hand-built shop states to choose_shop_move and checks the move, the gun and, for a
 * purchase, the price. Each state starts from fresh_shop, is altered through own or by direct
 * edits, and goes into a table that one loop runs at the end. A second test asks carried_gun and
 * saving_for directly, the two answers that explain why a choice is to wait.
 */
#include <gtest/gtest.h>

#include "bot/ShopPlan.h"

namespace outpost::bot {
namespace {

// The shop as a fresh store shows it: gun g hits for 20 + 5g, costs the shop's price, and
// only gun 0 is owned.
ShopSight fresh_shop(long long coins) {
    const long long prices[] = {0, 500, 700, 1000, 1200, 1500, 1800, 2000, 2200, 2400, 2800};
    ShopSight s;
    s.coins = coins;
    for (int g = 0; g < kGunCount; ++g) {
        GunSight& gun = s.guns[static_cast<size_t>(g)];
        gun.seen = true;
        gun.owned = g == 0;
        gun.price = prices[g];
        gun.damage = 20 + 5 * g;
        gun.upgrade_price = 250;
        gun.upgradable = gun.owned;
    }
    return s;
}

// A negative damage keeps the 20 + 5g that fresh_shop gave the gun; any other value replaces it,
// which is how the cases set up upgraded guns and ties.
void own(ShopSight& s, int g, int damage = -1) {
    GunSight& gun = s.guns[static_cast<size_t>(g)];
    gun.owned = true;
    gun.upgradable = true;
    if (damage >= 0) gun.damage = damage;
}

// For Done, gun is the one carried_gun should name; for the other moves it is the gun bought or
// upgraded.
struct Case {
    const char* what;
    ShopSight shop;
    ShopMove move;
    int gun;
};

TEST(ShopPlan, ChoosesTheStepThatAddsMostDamage) {
    std::vector<Case> cases;
    cases.push_back({"no coins: nothing to do", fresh_shop(0), ShopMove::Done, 0});
    cases.push_back(
        {"400 coins: saves for gun 1 rather than upgrade", fresh_shop(400), ShopMove::Done, 0});
    cases.push_back({"600 coins: buys gun 1", fresh_shop(600), ShopMove::Buy, 1});
    cases.push_back(
        {"1100 coins: the hardest-hitting gun it can afford", fresh_shop(1100), ShopMove::Buy, 3});
    {
        // Gun 2 is carried, and 250 is a quarter of the 1000 being saved for. In the next block
        // the same 250 is over a third of 700, so the coins are kept.
        ShopSight s = fresh_shop(300);
        own(s, 1);
        own(s, 2);
        cases.push_back({"saving for gun 3 (1000): a 250 upgrade is small enough", s,
                         ShopMove::UpgradeDamage, 2});
    }
    {
        ShopSight s = fresh_shop(300);
        own(s, 1);
        cases.push_back(
            {"saving for gun 2 (700): a 250 upgrade would delay it", s, ShopMove::Done, 1});
    }
    {
        // At 50 damage gun 0 equals gun 6 (20 + 5 x 6), so 1800 of the 1900 coins would buy no
        // gain. Gun 7, with 55, is the first improvement.
        ShopSight s = fresh_shop(1900);
        own(s, 0, 50);
        s.guns[0].upgradable = false;
        cases.push_back(
            {"gun 0 upgraded to the top beats guns 1 to 6: saves for gun 7", s, ShopMove::Done, 0});
        // The table holds copies of s, so edits from here on build on this state without changing
        // the cases already added.
        s.coins = 2000;
        cases.push_back({"and buys gun 7 once it can", s, ShopMove::Buy, 7});
    }
    {
        ShopSight s = fresh_shop(5000);
        for (int g = 1; g < kGunCount; ++g) own(s, g);
        cases.push_back({"every gun owned: upgrades the best", s, ShopMove::UpgradeDamage, 10});
        s.guns[10].upgradable = false;
        s.guns[10].range = {250, true};
        s.guns[10].force = {250, true};
        cases.push_back(
            {"its damage at the top of the table: its range", s, ShopMove::UpgradeRange, 10});
        s.guns[10].range.usable = false;
        cases.push_back({"and its range too: its force", s, ShopMove::UpgradeForce, 10});
        // 5250 is just above the 5000 coins in hand.
        s.guns[10].force.price = 5250;
        cases.push_back({"a force upgrade it cannot pay: done", s, ShopMove::Done, 10});
        s.guns[10].force = {250, false};
        cases.push_back({"every stat at the top: done", s, ShopMove::Done, 10});
    }
    {
        ShopSight s = fresh_shop(1900);
        own(s, 0, 50);
        s.guns[0].upgradable = false;
        s.guns[0].range = {750, true};
        cases.push_back(
            {"saving for gun 7 (2000): a 750 range upgrade would delay it", s, ShopMove::Done, 0});
        // 500 of 2000 is again a quarter, the share accepted for damage upgrades too, while 750
        // was refused.
        s.guns[0].range.price = 500;
        cases.push_back({"a 500 one is small enough", s, ShopMove::UpgradeRange, 0});
        s.guns[0].upgradable = true;
        cases.push_back(
            {"while its damage can still go up, the range waits", s, ShopMove::UpgradeDamage, 0});
    }
    {
        ShopSight s = fresh_shop(5000);
        for (int g = 1; g < kGunCount; ++g) s.guns[static_cast<size_t>(g)].seen = false;
        cases.push_back(
            {"guns it has not looked at are not bought", s, ShopMove::UpgradeDamage, 0});
    }
    for (const Case& c : cases) {
        ShopChoice got = choose_shop_move(c.shop);
        EXPECT_EQ(got.move, c.move) << c.what;
        int gun = got.move == ShopMove::Done ? carried_gun(c.shop) : got.gun;
        EXPECT_EQ(gun, c.gun) << c.what;
        if (got.move == ShopMove::Buy) {
            EXPECT_EQ(got.price, c.shop.guns[static_cast<size_t>(got.gun)].price) << c.what;
        }
    }
}

TEST(ShopPlan, CarriesTheHardestHittingOwnedGunAndSavesForTheCheapestBetterOne) {
    ShopSight s = fresh_shop(0);
    own(s, 3, 35);
    own(s, 4, 35);
    EXPECT_EQ(carried_gun(s), 4); // a tie goes to the later gun
    EXPECT_EQ(saving_for(s), 5);
    // Gun 8 also deals 60, a tie that is no improvement, which leaves guns 9 (2400) and 10 (2800).
    own(s, 2, 60);
    EXPECT_EQ(carried_gun(s), 2);
    EXPECT_EQ(saving_for(s), 9); // 65 damage, the cheapest above 60
}

} // namespace
} // namespace outpost::bot
