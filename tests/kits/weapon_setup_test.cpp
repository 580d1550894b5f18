// The weapon inventory's start-up: the owned guns from the progress store, the chosen gun
// as the first weapon with the shop's damage, force and range, then the selection.
#include "kit_fixture.h"
#include "platform/prefs/prefs_store.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class WeaponSetup : public KitTest {
protected:
    void own(std::initializer_list<int> guns) {
        for (int g : guns) world().prefs().set("LockedGun" + std::to_string(g), 1);
    }
    Firearm& slot(int i) { return *inventory->weapons[static_cast<size_t>(i)].get(); }
};

TEST_F(WeaponSetup, OwnedGunsAreHeldAndTheChosenOneComesFirstWithTheShopsValues) {
    own({2, 5});
    world().prefs().set("LockedGun7", 2); // a damaged store: owned, as the shop shows it
    world().prefs().set("LockedGun8", -1);
    world().prefs().set("CurrentGunIndex", 5);
    GuiManager::FGunDamage = 64;
    GuiManager::FGunForce = 910;
    GuiManager::FGunRange = 1234.5f;
    arena();
    frames(1);
    ASSERT_EQ(inventory->weapons.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        bool held = i == 0 || i == 2 || i == 5 || i == 7;
        EXPECT_EQ(slot(i).held, held) << "slot " << i;
        EXPECT_EQ(slot(i).selectable, held) << "slot " << i;
    }
    EXPECT_EQ(inventory->totalWeapons, 4);
    EXPECT_EQ(inventory->firstWeapon, 5);
    EXPECT_EQ(inventory->currentWeapon, 5);
    EXPECT_EQ(inventory->currentFirearm.get(), &slot(5));
    EXPECT_TRUE(slot(5).object().active_self());
    EXPECT_FALSE(slot(0).object().active_self());
    EXPECT_FLOAT_EQ(slot(5).damage, 64);
    EXPECT_FLOAT_EQ(slot(5).force, 910);
    EXPECT_FLOAT_EQ(slot(5).range, 1234.5f);
    // Slot 0 as the prefab has it; slot 2, owned but not chosen, keeps its own values.
    EXPECT_FLOAT_EQ(slot(0).damage, 20);
    EXPECT_FLOAT_EQ(slot(0).range, 300);
    EXPECT_FLOAT_EQ(slot(2).damage, 30);
    EXPECT_FLOAT_EQ(slot(2).force, 320);
    // Cycling visits the held guns only.
    EXPECT_TRUE(inventory->NextWeapon());
    EXPECT_EQ(inventory->currentWeapon, 7);
    EXPECT_TRUE(inventory->NextWeapon());
    EXPECT_EQ(inventory->currentWeapon, 0);
    EXPECT_TRUE(inventory->NextWeapon());
    EXPECT_EQ(inventory->currentWeapon, 2);
    EXPECT_TRUE(inventory->PreviousWeapon());
    EXPECT_EQ(inventory->currentWeapon, 0);
}

TEST_F(WeaponSetup, AChosenGunNotHeldFallsBackToSlotZeroAndANumberNotAGunIsTheNearestGun) {
    struct Case {
        int chosen;
        int first, current;
    } cases[] = {
        {3, 3, 0},   // chosen but not owned: it takes the shop's values, slot 0 is taken up
        {0, 0, 0},   // the starting gun
        {11, 10, 0}, // not a gun (a damaged store): the last gun, as the shop shows it
        {-1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        world().prefs().set("CurrentGunIndex", c.chosen);
        GuiManager::FGunDamage = 77;
        arena();
        inventory->firstWeapon = 4; // configured so, before the start-up runs
        slot(4).held = true;
        frames(1);
        EXPECT_EQ(inventory->firstWeapon, c.first);
        EXPECT_EQ(inventory->currentWeapon, c.current);
        EXPECT_EQ(inventory->totalWeapons, 2);
        for (int i : {0, 3, 4, 10}) EXPECT_EQ(slot(i).damage == 77, i == c.first) << "slot " << i;
    }
}

} // namespace
