// What the player feels: the device is asked to shake when the player is hit, when his shot
// kills, and when his grenade blasts; nothing else asks.
#include "kit_fixture.h"
#include "kits/soldier/SoldierBrain.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

using Shakes = std::array<int, static_cast<size_t>(Haptic::Count)>;

class Haptics : public KitTest {
protected:
    Shakes take() { return world().app().take_shakes(); }
    static Shakes only(Haptic h, int n = 1) {
        Shakes s{};
        s[static_cast<size_t>(h)] = n;
        return s;
    }
};

TEST_F(Haptics, AHitTakenAKillAndABlastEachAskForAShake) {
    arena({0, 0, 0}, soldier_at("Soldier", {0, 0, 10}));
    world().find("Soldier")->get_component<SoldierBrain>()->set_enabled(false);
    frames(30);
    take();
    EXPECT_EQ(take(), Shakes{}); // taking empties them

    character->TakeDamage(10);
    EXPECT_EQ(take(), only(Haptic::HitTaken));
    character->TakeDamage(0); // nothing taken, nothing felt
    EXPECT_EQ(take(), Shakes{});

    gun().damage = 5;
    ASSERT_TRUE(gun().Fire()); // a hit that does not kill
    EXPECT_EQ(take(), Shakes{});
    frames(30);
    gun().damage = 1000;
    ASSERT_TRUE(gun().Fire());
    EXPECT_EQ(take(), only(Haptic::Kill));
    frames(30);
    ASSERT_TRUE(gun().Fire()); // the body that is left is no kill again
    EXPECT_EQ(take(), Shakes{});

    tap(Control::Grenade);
    frames(40);
    EXPECT_EQ(take(), only(Haptic::Blast));
}

} // namespace
