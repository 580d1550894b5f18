// The player's guns: the fire rate, the magazine and its reload, what a shot damages and
// pushes, melee blows and their control, recoil and grenades, and the rounds on the HUD.
#include <vector>

#include "kit_fixture.h"
#include "kits/damage.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/text.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// Takes hits and keeps them.
struct Target : Component, Damageable {
    std::vector<DamageInfo> hits;
    void ApplyDamage(const DamageInfo& hit) override { hits.push_back(hit); }
};

class Firearms : public KitTest {
protected:
    // An automatic gun of 10 rounds a second, 5 to the magazine, 7 in reserve.
    void small_automatic() {
        Firearm& g = gun();
        g.automatic = true;
        g.fireRate = 10;
        g.magazineSize = g.magazine = 5;
        g.reserve = 7;
        g.reloadTime = 1;
    }
    // A target standing `z` ahead of the player's eyes: an object with a box, or a body
    // whose box is a child part.
    Target* target_at(float z, bool as_part = false) {
        SceneObject* body = world().create_object("Dummy");
        body->transform().set_position({0, 0, z});
        SceneObject* part = as_part ? world().create_object("Arm", body) : body;
        auto* box = part->add_component<BoxCollider>();
        box->size = {1, 4, 1};
        return body->add_component<Target>();
    }
    std::string ammo() { return world().find("Canvas/Ammo")->get_component<Text>()->text; }
};

TEST_F(Firearms, AnAutomaticEmptiesItsMagazineAtItsRateThenReloadsFromTheReserve) {
    arena();
    frames(1);
    small_automatic();
    EXPECT_EQ(ammo(), "12 / 180"); // the shipped gun 0's rounds, shown last frame
    frames(1);
    EXPECT_EQ(ammo(), "5 / 7");

    hold(Control::Fire, 1);
    std::vector<int> shot_frames;
    for (int f = 0; f < 60 && !gun().reloading; ++f) {
        int before = gun().shotsFired;
        frames(1);
        if (gun().shotsFired > before) shot_frames.push_back(f);
    }
    EXPECT_EQ(shot_frames, (std::vector<int>{0, 6, 12, 18, 24})); // 0.1 s apart
    EXPECT_EQ(gun().magazine, 0);
    EXPECT_TRUE(gun().reloading); // the empty gun reloads when fired
    EXPECT_EQ(ammo(), "0 / 7");
    release(Control::Fire);
    float reload_began = now();
    while (gun().reloading) frames(1);
    EXPECT_NEAR(now() - reload_began, 1, 1.5 / 60);
    EXPECT_EQ(gun().magazine, 5);
    EXPECT_EQ(gun().reserve, 2);

    hold(Control::Fire, 1);
    frames(60); // five more, then the last two rounds, then nothing is left
    while (gun().reloading) frames(1);
    frames(30);
    EXPECT_EQ(gun().shotsFired, 12);
    EXPECT_EQ(gun().magazine, 0);
    EXPECT_EQ(gun().reserve, 0);
    EXPECT_FALSE(gun().reloading);
    EXPECT_FALSE(gun().Reload());
    EXPECT_EQ(ammo(), "0 / 0");
}

TEST_F(Firearms, ASemiAutomaticFiresOncePerPressNoFasterThanItsRate) {
    arena();
    frames(1);
    ASSERT_FALSE(gun().automatic); // the shipped gun 0, 4 rounds a second
    hold(Control::Fire, 1);
    frames(30);
    EXPECT_EQ(gun().shotsFired, 1);
    EXPECT_FLOAT_EQ(gun().lastShotTime, 2 / 60.0f);
    release(Control::Fire);
    frames(1);
    tap(Control::Fire);
    EXPECT_EQ(gun().shotsFired, 2);
    tap(Control::Fire); // 2 frames later: too soon
    EXPECT_EQ(gun().shotsFired, 2);
    frames(13);
    tap(Control::Fire); // 0.25 s after the second
    EXPECT_EQ(gun().shotsFired, 3);
    EXPECT_EQ(gun().magazine, 9);
}

TEST_F(Firearms, AShotDamagesTheNearestDamageableAboveWhatItHitsWithinItsRange) {
    arena();
    Target* near_part = target_at(10, true);
    frames(1);
    gun().damage = 35;
    gun().range = 9;
    EXPECT_TRUE(gun().Fire());
    EXPECT_TRUE(near_part->hits.empty()); // out of range
    EXPECT_FALSE(gun().lastHitObject);
    frames(15);
    gun().range = 11;
    EXPECT_TRUE(gun().Fire());
    ASSERT_EQ(near_part->hits.size(), 1u);
    const DamageInfo& hit = near_part->hits[0];
    EXPECT_FLOAT_EQ(hit.amount, 35);
    EXPECT_TRUE(hit.from_player);
    EXPECT_EQ(hit.attacker.get(), player);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.direction.z, 1, 1e-4f);
    EXPECT_EQ(gun().lastHitObject->name(), "Arm");
}

TEST_F(Firearms, AShotPassesTheShootersOwnColliders) {
    arena();
    Target* ahead = target_at(10);
    frames(1);
    // The lean point's sphere just ahead of the eyes, as leaning and the view's sway can
    // leave it: the shot goes through it to what stands beyond.
    motor->leanPoint->transform().set_position(character->viewCamera->position() +
                                               character->viewCamera->forward() * 0.5f);
    ASSERT_TRUE(gun().Fire());
    EXPECT_FLOAT_EQ(character->hitPoints, 100);
    ASSERT_EQ(ahead->hits.size(), 1u);
    EXPECT_EQ(gun().lastHitObject->name(), "Dummy");
}

TEST_F(Firearms, ForcePushesABodyAlongTheShot) {
    arena({0, 0, 0}, soldier_at("Soldier", {0, 0, 6}, R"({"SoldierBrain": {"speed": 0}})"));
    frames(1);
    SceneObject* soldier = world().find("Soldier");
    soldier->get_component<SoldierBrain>()->set_enabled(false);
    frames(5);
    glm::vec3 before = soldier->transform().position();
    gun().force = 1000; // 0.3 m at 0.0003 m per unit
    ASSERT_TRUE(gun().Fire());
    frames(1);
    EXPECT_NEAR(soldier->transform().position().z - before.z, 0.3f, 0.02f);
    EXPECT_NEAR(soldier->transform().position().x, before.x, 0.02f);
}

TEST_F(Firearms, MeleeStrikesCloseWithItsOwnDamageForItsTime) {
    arena();
    Target* close = target_at(1.3f);
    frames(1);
    gun().damage = 10;
    gun().meleeDamage = 70;
    ASSERT_TRUE(gun().Melee());
    EXPECT_TRUE(gun().meleeActive);
    ASSERT_EQ(close->hits.size(), 1u);
    EXPECT_FLOAT_EQ(close->hits[0].amount, 70);
    EXPECT_FALSE(gun().Fire()); // busy with the blow
    EXPECT_FALSE(gun().Melee());
    frames(31); // 0.5 s
    EXPECT_FALSE(gun().meleeActive);
    EXPECT_TRUE(gun().Fire());
    EXPECT_FLOAT_EQ(close->hits.back().amount, 10);
}

TEST_F(Firearms, TheMeleeControlStrikesOncePerPressWhenTheGunIsFree) {
    // The target's near face is 0.5 m short of its centre; the blow reaches 1.6 m.
    const struct {
        const char* name;
        float target_z;
        bool reloading, dead;
        bool swings; // the blow is under way, whether it reaches or not
        size_t hits_per_press;
    } cases[] = {
        {"within reach", 1.9f, false, false, true, 1},
        {"out of reach", 2.3f, false, false, true, 0},
        {"during a reload", 1.3f, true, false, false, 0},
        {"while dead", 1.3f, false, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        arena();
        Target* target = target_at(c.target_z);
        frames(1);
        gun().damage = 10;
        gun().meleeDamage = 70;
        gun().meleeRange = 1.6f;
        gun().reloadTime = 5;
        if (c.reloading) {
            gun().magazine = 3;
            tap(Control::Reload);
            ASSERT_TRUE(gun().reloading);
        }
        if (c.dead) character->TakeDamage(100);
        hold(Control::Melee, 1);
        frames(1);
        EXPECT_EQ(gun().meleeActive, c.swings);
        frames(44); // held past the blow's 0.5 s: no second blow
        EXPECT_EQ(target->hits.size(), c.hits_per_press);
        release(Control::Melee);
        frames(1);
        tap(Control::Melee); // a new press, the first blow over
        ASSERT_EQ(target->hits.size(), 2 * c.hits_per_press);
        for (const DamageInfo& hit : target->hits) EXPECT_FLOAT_EQ(hit.amount, 70);
        EXPECT_EQ(gun().shotsFired, 0);
    }
}

TEST_F(Firearms, TheReloadControlAndSwitchingWeapons) {
    arena();
    frames(1);
    Firearm& first = gun();
    first.magazine = 3;
    tap(Control::Reload);
    EXPECT_TRUE(first.reloading);
    // Cycling needs a second weapon; putting this one away stops its reload.
    auto* second = inventory->weapons[4].get();
    second->held = second->selectable = true;
    tap(Control::NextWeapon);
    EXPECT_EQ(inventory->currentWeapon, 4);
    EXPECT_FALSE(first.reloading);
    EXPECT_FALSE(first.object().active_self());
    EXPECT_TRUE(second->object().active_self());
    EXPECT_FALSE(second->Fire()); // just taken in hand
    frames(18);                   // 0.3 s
    EXPECT_TRUE(second->Fire());
    tap(Control::PreviousWeapon);
    EXPECT_EQ(inventory->currentWeapon, 0);
    tap(Control::PreviousWeapon); // round the end
    EXPECT_EQ(inventory->currentWeapon, 4);
    EXPECT_EQ(first.magazine, 3);
}

TEST_F(Firearms, RecoilKicksTheViewUpAndWearsOff) {
    arena();
    frames(1);
    ASSERT_TRUE(gun().Fire());
    EXPECT_FLOAT_EQ(look->recoilPitch, gun().recoil);
    frames(1);
    glm::vec3 ahead = character->viewCamera->forward();
    EXPECT_GT(ahead.y, 0); // looking up a little
    frames(120);
    EXPECT_EQ(look->recoilPitch, 0.0f);
    EXPECT_NEAR(character->viewCamera->forward().y, 0, 1e-4f);
}

TEST_F(Firearms, AGrenadeIsAnOffhandThrowThatBlastsWhatIsNearWhereItLands) {
    arena({0, 0, 0}, soldier_at("Near", {0.5f, 0, 10}) + "," + soldier_at("Far", {0, 0, 19}));
    for (const char* s : {"Near", "Far"})
        world().find(s)->get_component<SoldierBrain>()->set_enabled(false);
    auto* wall = world().create_object("Wall");
    wall->transform().set_position({0, 1, 12});
    wall->add_component<BoxCollider>()->size = {4, 2, 0.2f};
    frames(1);
    int grenades = inventory->grenades;
    tap(Control::Grenade);
    EXPECT_TRUE(inventory->offhandThrowing);
    EXPECT_EQ(inventory->grenades, grenades - 1);
    EXPECT_FALSE(gun().Fire()); // both hands busy
    frames(35);                 // 0.6 s from the press
    EXPECT_FALSE(inventory->offhandThrowing);
    // It lands on the wall 11.9 m ahead: 1.9 m from the near soldier, 7 m from the far one.
    auto health = [&](const char* s) {
        return world().find(s)->get_component<SoldierHealth>()->health;
    };
    EXPECT_LT(health("Near"), 100);
    EXPECT_EQ(health("Far"), 100);
}

} // namespace
