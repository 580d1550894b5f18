/*
 * Drives the menu's gun shop through GuiManager and checks it against the preference store. A test
 * opens the shop, writes coins, ownership, prices or upgrade counters straight into the store,
 * calls a shop method or clicks a button, and usually runs a frame so that labels, buttons and
 * bars follow the store. The outcome is read from the widgets, from the store, and from the static
 * values FGunDamage, FGunForce and FGunRange. Those values come from a table of 33 rows: eleven
 * guns for damage, then eleven for force, then eleven for range.
 */
#include <climits>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/GuiManager.h"
#include "flow_fixture.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class Shop : public FlowTest {
protected:
    // The menu with the shop open and one frame run.
    void open_shop() {
        // The scene has to be loaded first, because Play is called on the GuiManager found in it.
        // The frame after Play lets the opened shop fill its labels and weapon values before a
        // test looks at them.
        load_scene("MainMenu");
        frames(1);
        gui().Play();
        frames(1);
    }
    // The menu with a gun-upgrade table of our own in place of the shipped one.
    void open_shop_with_table(const std::string& text) {
        auto t = std::make_unique<TextAsset>();
        t->name = "GunUpgrades.txt";
        t->text = text;
        // The table has to be in the asset store before the menu loads, since loading the menu is
        // what reads and reports it.
        world().assets().put(std::move(t));
        open_shop();
    }
    // The order is damage, force, range, fire rate; the ElementsAre lists in the tests count on
    // it.
    std::vector<bool> upgrades_usable() {
        return {gui().DamageButton->usable, gui().ForceButton->usable, gui().RangeButton->usable,
                gui().firerateButton->usable};
    }
    int coins() { return prefs().get("TotalCurrency"); }
    void select_gun(int g) {
        // GunSelect takes a step and not a gun number, so the distance from the current gun is
        // passed: from gun 0 to gun 9 it is 9, and backwards it is negative.
        gui().GunSelect(g - gui().CurrentGun);
        frames(1);
    }
    // Gives every gun the same list for every stat, so a test can state its expected values
    // without looking up a row.
    static std::string table_of(const std::string& line) {
        std::string t;
        for (int i = 0; i < 33; ++i) t += line + "\n";
        return t;
    }
};

TEST_F(Shop, ANewInstallationShowsGunZeroOwnedAtTheStartingPrices) {
    open_shop();
    auto table = shipped_gun_table();
    EXPECT_TRUE(active("GunsManager"));
    EXPECT_TRUE(active("GunsManager/Gun0"));
    EXPECT_EQ(gui().GunPriceText->text, "0");
    EXPECT_TRUE(gui().Select->active_self());
    EXPECT_FALSE(gui().Buy->active_self());
    EXPECT_THAT(upgrades_usable(), ElementsAre(true, true, true, true));
    for (Text* t : {gui().DamageText.get(), gui().ForceText.get(), gui().RangeText.get(),
                    gui().FireRateText.get()})
        EXPECT_EQ(t->text, "250");
    // For gun g the damage row is g, the force row 11 + g and the range row 22 + g. The column is
    // the upgrade counter, which is 0 in a new store.
    EXPECT_EQ(GuiManager::FGunDamage, table[0][0]);
    EXPECT_EQ(GuiManager::FGunForce, table[11][0]);
    EXPECT_EQ(GuiManager::FGunRange, static_cast<float>(table[22][0]));
    // A full bar stands for 100 damage, 1200 force or 2000 range. The fire rate has no such scale:
    // its bar shows the firerate value as it is.
    EXPECT_FLOAT_EQ(gui().GunDamgeValue->fill, table[0][0] / 100.0f);
    EXPECT_FLOAT_EQ(gui().GunForceValue->fill, table[11][0] / 1200.0f);
    EXPECT_FLOAT_EQ(gui().GunRangeValue->fill, table[22][0] / 2000.0f);
    EXPECT_FLOAT_EQ(gui().GunFireRate->fill, gui().firerate);
}

TEST_F(Shop, TheOpenShopKeepsGameTimeRunningAndHidesItsGunsWhenLeft) {
    open_shop();
    // Stopping time here stands in for a pause left behind by something else; one frame of the
    // open shop has to set the scale back to 1.
    world().set_time_scale(0);
    frames(1);
    EXPECT_EQ(world().time_scale(), 1.0f);
    gui().EquipGun();
    frames(1);
    EXPECT_THAT(shown_screens(), ElementsAre(1));
    EXPECT_FALSE(active("GunsManager"));
}

TEST_F(Shop, ALockedGunOffersOnlyTheBuyButtonAndCoinsShortBuyNothing) {
    open_shop();
    select_gun(1);
    EXPECT_EQ(gui().GunPriceText->text, "500");
    EXPECT_TRUE(gui().Buy->active_self());
    EXPECT_FALSE(gui().Select->active_self());
    EXPECT_THAT(upgrades_usable(), ElementsAre(false, false, false, false));
    EXPECT_TRUE(active("GunsManager/Gun1"));
    EXPECT_FALSE(active("GunsManager/Gun0"));
    EXPECT_TRUE(active("Canvas/Shop/Descriptions/Gun1Description"));
    // The gun on view is stored even while it is locked, so browsing alone changes
    // CurrentGunIndex.
    EXPECT_EQ(prefs().get("CurrentGunIndex"), 1);
    gui().GunPurchase();
    // Despite its name the key holds 1 for a gun that is owned, so 0 means the purchase was
    // refused.
    EXPECT_EQ(prefs().get("LockedGun1"), 0);
    EXPECT_EQ(coins(), 0);
}

TEST_F(Shop, BuyingAGunTakesItsPriceAndOpensItsSelectButtonFromTheNextFrame) {
    open_shop();
    prefs().set("TotalCurrency", 600);
    select_gun(1);
    // Clicking the scene's own button also checks that it is wired to the purchase. With 600 coins
    // and a price of 500, 100 remain.
    ASSERT_TRUE(world().find_any("Canvas/Shop/Buy")->get_component<Button>()->click());
    EXPECT_EQ(prefs().get("LockedGun1"), 1);
    EXPECT_EQ(coins(), 100);
    // The purchase writes only the store; which buttons show is worked out again in the next
    // frame.
    EXPECT_FALSE(gui().Select->active_self());
    frames(1);
    EXPECT_TRUE(gui().Select->active_self());
    EXPECT_FALSE(gui().Buy->active_self());
    EXPECT_THAT(upgrades_usable(), ElementsAre(true, true, true, true));
}

TEST_F(Shop, AnUpgradeTakesItsPriceRaisesItAndMovesTheStatToItsNextEntry) {
    auto table = shipped_gun_table();
    open_shop();
    // Ownership is written directly so that no coins go on the gun. The first upgrade costs 250,
    // which leaves 50 of the 300, and raises the next price by 250 to 500.
    prefs().set("LockedGun1", 1);
    prefs().set("TotalCurrency", 300);
    select_gun(1);
    gui().DamgeUpgrade();
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(prefs().get("DamageValue1"), 500);
    EXPECT_EQ(prefs().get("UpgradeDamageValue1"), 1);
    frames(1);
    EXPECT_EQ(gui().DamageText->text, "500");
    // Counter 1 of gun 1 selects the second entry of row 1.
    EXPECT_EQ(gui().Damage, static_cast<float>(table[1][1]));
    EXPECT_EQ(GuiManager::FGunDamage, table[1][1]);
    EXPECT_FLOAT_EQ(gui().GunDamgeValue->fill, table[1][1] / 100.0f);

    struct Case {
        void (GuiManager::*op)();
        const char* price;
        const char* counter;
        int line;
    } cases[] = {
        {&GuiManager::ForceUpgrade, "ForceValue1", "UpgradeForceValue1", 12},
        {&GuiManager::RangeUpgrade, "RangeValue1", "UpgradeRangeValue1", 23},
    };
    for (const Case& c : cases) {
        // Exactly the price is enough: 250 coins pay for an upgrade of 250 and leave 0.
        prefs().set("TotalCurrency", 250);
        (gui().*c.op)();
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(prefs().get(c.price), 500);
        EXPECT_EQ(prefs().get(c.counter), 1);
    }
    frames(1);
    // Gun 1 has its force in row 11 + 1 = 12 and its range in row 22 + 1 = 23.
    EXPECT_EQ(GuiManager::FGunForce, table[12][1]);
    EXPECT_EQ(GuiManager::FGunRange, static_cast<float>(table[23][1]));
}

TEST_F(Shop, CoinsShortShowTheNoticeForStatUpgradesAndNothingForTheFireRate) {
    open_shop();
    prefs().set("TotalCurrency", 100);
    // The fire rate has to be tried first. The notice stays up once shown, so after a refused
    // damage upgrade it could no longer be seen that this refusal is silent.
    gui().FireUpgrade();
    EXPECT_FALSE(active("Canvas/NoCoins"));
    gui().DamgeUpgrade();
    EXPECT_TRUE(active("Canvas/NoCoins"));
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(prefs().get("DamageValue0"), 250);
    EXPECT_EQ(prefs().get("UpgradeDamageValue0"), 0);
    EXPECT_EQ(prefs().get("FirerateValue0"), 250);
    frames(30);
    EXPECT_TRUE(active("Canvas/NoCoins")); // until it is dismissed
    ASSERT_TRUE(world().find_any("Canvas/NoCoins/Ok")->get_component<Button>()->click());
    EXPECT_FALSE(active("Canvas/NoCoins"));
}

TEST_F(Shop, AFireRateUpgradeChangesOnlyItsPriceAndCounter) {
    open_shop();
    prefs().set("TotalCurrency", 250);
    // The bar and the damage are noted before the upgrade, as neither may move with the fire-rate
    // counter.
    float bar = gui().GunFireRate->fill;
    int damage = GuiManager::FGunDamage;
    gui().FireUpgrade();
    frames(1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(prefs().get("FirerateValue0"), 500);
    EXPECT_EQ(prefs().get("UpgradeFirerateValue0"), 1);
    EXPECT_EQ(gui().FireRateText->text, "500");
    EXPECT_EQ(gui().GunFireRate->fill, bar);
    EXPECT_EQ(GuiManager::FGunDamage, damage);
}

TEST_F(Shop, SteppingStopsAtTheFirstAndTheLastGun) {
    open_shop();
    gui().GunSelect(-1);
    EXPECT_EQ(gui().CurrentGun, 0);
    // Twelve steps from gun 0 go two past gun 10, the last one, and both extra steps must leave
    // the selection where it is.
    for (int i = 0; i < 12; ++i) gui().GunSelect(1);
    EXPECT_EQ(gui().CurrentGun, 10);
    EXPECT_EQ(prefs().get("CurrentGunIndex"), 10);
    EXPECT_EQ(gui().GunPriceText->text, "2800");
    // Each active display gun adds 1, so the sum also catches an earlier gun left visible behind
    // the current one.
    int shown = 0;
    for (auto& g : gui().DisplayGuns) shown += g->active_self();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(active("GunsManager/Gun10"));
}

TEST_F(Shop, ARangeEntryOf35FillsTheBarTo0_0175AndGivesTheWeapon35) {
    // 35 / 2000 is 0.0175, where a division in whole numbers would give 0. The weapon gets the
    // unscaled 35.
    open_shop_with_table(table_of("35,40"));
    EXPECT_FLOAT_EQ(gui().GunRangeValue->fill, 0.0175f);
    EXPECT_EQ(GuiManager::FGunRange, 35.0f);
}

TEST_F(Shop, TheWeaponValuesOfTheGunLastShownOutliveTheMenu) {
    auto table = shipped_gun_table();
    open_shop();
    // Counter 2 selects the third damage entry of gun 2, while its force counter stays 0 and so
    // selects the first entry of row 11 + 2 = 13.
    prefs().set("UpgradeDamageValue2", 2);
    select_gun(2);
    gui().EquipGun();
    frames(1);
    load_scene("Scene1");
    frames(5);
    // The values are static members, so they do not go away with the menu scene that set them.
    EXPECT_EQ(GuiManager::FGunDamage, table[2][2]);
    EXPECT_EQ(GuiManager::FGunForce, table[13][0]);
    EXPECT_EQ(prefs().get("CurrentGunIndex"), 2);
}

// A stored gun number outside the shop would index past the prices and the table.
// A damaged store's gun number is the nearest gun, in the shop and its purchase alike; it is
// logged once however often it is read, and the store keeps it.
TEST_F(Shop, AStoredGunNumberOutsideTheShopIsTheNearestGun) {
    struct Case {
        int stored;
        int gun;
        bool for_sale;
    } cases[] = {{-1, 0, false}, {1000, 10, true}, {11, 10, false}}; // gun 10 bought by then
    std::vector<std::string> told;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        open_shop();
        prefs().set("TotalCurrency", 100000);
        // The number is written while the shop is already open, so the running shop has to cope
        // with it and not just the code that loads the menu.
        prefs().set("CurrentGunIndex", c.stored);
        frames(2);
        EXPECT_EQ(GuiManager::FGunDamage, shipped_gun_table()[static_cast<size_t>(c.gun)][0]);
        EXPECT_EQ(gui().Buy->active_self(), c.for_sale);
        gui().GunPurchase();
        // For -1 the purchase goes to gun 0, so gun 10 must still be unowned after the first
        // round.
        EXPECT_EQ(prefs().get("LockedGun10"), c.gun == 10 ? 1 : 0);
        EXPECT_EQ(prefs().get("CurrentGunIndex"), c.stored);
        for (const std::string& line : take_log())
            if (line.find("CurrentGunIndex") != std::string::npos) told.push_back(line);
    }
    EXPECT_EQ(coins(), 100000 - gui().GunPrice[10]);
    // The later numbers 1000 and 11 add no line of their own; the one for -1 is all that three
    // rounds report.
    EXPECT_THAT(told, ElementsAre("stored CurrentGunIndex -1 is outside 0 to 10; the game uses 0"));
}

// The table's last entry is as far as a stat goes: its button closes and the upgrade is
// refused, and a stored counter past the end shows the last entry.
TEST_F(Shop, AStatAtTheLastEntryOfItsListCannotBeUpgraded) {
    open_shop_with_table(table_of("10,20,30"));
    prefs().set("TotalCurrency", 10000);
    // Counter 1 stands on 20, with 30 still ahead, so exactly one more upgrade is possible.
    prefs().set("UpgradeDamageValue0", 1);
    frames(1);
    EXPECT_TRUE(gui().DamageButton->usable);
    gui().DamgeUpgrade();
    EXPECT_EQ(prefs().get("UpgradeDamageValue0"), 2);
    frames(1);
    EXPECT_EQ(GuiManager::FGunDamage, 30);
    EXPECT_FALSE(gui().DamageButton->usable);
    int before = coins();
    // Calling the method goes past the closed button, so this shows that the upgrade itself
    // refuses. The price stays at 500, raised once from 250 by the upgrade that succeeded.
    gui().DamgeUpgrade();
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(prefs().get("UpgradeDamageValue0"), 2);
    EXPECT_EQ(prefs().get("DamageValue0"), 500);

    // Counters are held to the list's ends when read: 99 gives the last entry, 30, and -4 gives
    // the first, 10.
    prefs().set("UpgradeForceValue0", 99);
    prefs().set("UpgradeRangeValue0", -4);
    frames(1);
    EXPECT_EQ(GuiManager::FGunForce, 30);
    EXPECT_EQ(GuiManager::FGunRange, 10.0f);
    EXPECT_FALSE(gui().ForceButton->usable);
    EXPECT_TRUE(gui().firerateButton->usable); // the fire rate has no list, so no end
}

TEST_F(Shop, AShortTableIsReportedWhenTheMenuLoadsAndTheShopRunsOn) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "10,20\n";
    // Without its last newline the text holds exactly 30 lines, with no empty one after them.
    // Damage and force are complete, but range has just eight rows, for guns 0 to 7.
    text.pop_back();
    open_shop_with_table(text);
    auto errs = errors(take_log());
    ASSERT_EQ(errs.size(), 1u);
    EXPECT_THAT(errs[0], HasSubstr("'GunUpgrades.txt' has 30 lines, needs 33"));
    // Gun 9 is made owned so that its lock cannot be what closes the range button.
    prefs().set("LockedGun9", 1);
    select_gun(9); // its range line is missing
    EXPECT_EQ(GuiManager::FGunDamage, 10);
    EXPECT_TRUE(gui().DamageButton->usable);
    EXPECT_FALSE(gui().RangeButton->usable);
    prefs().set("TotalCurrency", 1000);
    gui().RangeUpgrade();
    EXPECT_EQ(coins(), 1000);
}

TEST_F(Shop, AnEntryThatIsNotAnIntegerAbove0IsReportedWithItsLineAndOnlyThatStatStands) {
    struct Case {
        const char* line1; // damage of gun 0
        const char* fault;
    } cases[] = {{"10,2O", "'2O' is not an integer"},
                 {"10,0", "'0' is not above 0"},
                 {"10,-5", "'-5' is not above 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1);
        std::string text = table_of("10,20");
        // Only the first match is replaced, which is the damage row of gun 0; the other 32 rows
        // stay valid.
        text.replace(text.find("10,20"), 5, c.line1);
        open_shop_with_table(text);
        EXPECT_THAT(
            errors(take_log()),
            ElementsAre(
                std::string("error: gun-upgrade table 'GunUpgrades.txt' line 1 (damage of gun 0), "
                            "entry 2: ") +
                c.fault));
        // One bad entry discards the whole row: the valid 10 before it is not used either, and the
        // damage is 0. The other stats keep their lists.
        EXPECT_EQ(GuiManager::FGunDamage, 0);
        EXPECT_EQ(GuiManager::FGunForce, 10);
        EXPECT_FALSE(gui().DamageButton->usable);
        EXPECT_TRUE(gui().ForceButton->usable);
        prefs().set("TotalCurrency", 1000);
        gui().DamgeUpgrade();
        EXPECT_EQ(coins(), 1000);
    }
}

TEST_F(Shop, ADamagedPriceCostsTheLeastPriceAndHugeSumsSaturate) {
    open_shop();
    prefs().set("TotalCurrency", 2147483000);
    prefs().set("FirerateValue0", INT_MIN); // a damaged store: the upgrade must not pay out
    // Refreshes the price labels at once, without running a frame.
    gui().UpgradeValuesUpgrade();
    EXPECT_EQ(gui().FireRateText->text, "250");
    gui().FireUpgrade();
    // The price counts as 250, the least one. Subtracting the stored negative number would have
    // added coins instead.
    EXPECT_EQ(coins(), 2147483000 - 250);
    EXPECT_EQ(prefs().get("FirerateValue0"), 500);
    // 2147483600 + 250 is above the largest int, 2147483647, so the raised price has to stop there
    // and not wrap to a negative one.
    prefs().set("FirerateValue0", 2147483600);
    prefs().set("TotalCurrency", 2147483647);
    gui().FireUpgrade();
    EXPECT_EQ(prefs().get("FirerateValue0"), 2147483647);
}

} // namespace
