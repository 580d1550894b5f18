// A shot on a soldier's hit box: head and body hits, the hit-marker flags, the kill routine
// and the body's removal.
#include "feedback/canvasactive.h"
#include "kit_fixture.h"
#include "kits/minimap/MinimapIcon.h"
#include "platform/math/euler.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class SoldierHits : public KitTest {
protected:
    // A soldier 6 m ahead that stands still, with a hit-marker component on the top of its
    // hierarchy; `grouped` puts it under a group object as the levels' soldiers are.
    void stage(bool grouped = false) {
        std::string s = soldier_at("Soldier", {0, 0, 6});
        std::string marker = R"(, "components": [{"type": "canvasactive"}])";
        if (grouped)
            s = R"({"name": "Enemies", "children": [{"name": "Group", "children": [)" + s + "]}]" +
                marker + "}";
        else
            s.insert(s.size() - 1, marker);
        arena({0, 0, 0}, s);
        soldier = world().find(grouped ? "Enemies/Group/Soldier" : "Soldier");
        soldier->get_component<SoldierBrain>()->set_enabled(false);
        marker_ = world().find(grouped ? "Enemies" : "Soldier")->get_component<canvasactive>();
        health = soldier->get_component<SoldierHealth>();
        frames(2);
    }
    // Turns the view down by `pitch` degrees and fires once.
    void shoot(float pitch_down = 0) {
        look->pitchAngle = -pitch_down;
        frames(20);
        ASSERT_TRUE(gun().Fire());
    }
    SceneObject* soldier = nullptr;
    SoldierHealth* health = nullptr;
    canvasactive* marker_ = nullptr;
};

TEST_F(SoldierHits, HeadHitsPassTheWeaponsDamageAndBodyHitsTheShopsEachTimesThePartsFactor) {
    // Gun damage 40, the shop's 60: the head (factor 2) takes 80, the torso (1) 60, the
    // legs (0.7) 42.
    struct Case {
        const char* part;
        float pitch_down;
        float taken;
        bool head;
    } cases[] = {{"NeckHead", 0, 80, true}, {"Torso", 4.5f, 60, false}, {"Legs", 11, 42, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        stage();
        gun().damage = 40;
        GuiManager::FGunDamage = 60;
        health->health = 200;
        shoot(c.pitch_down);
        EXPECT_EQ(gun().lastHitObject->name(), c.part);
        EXPECT_FLOAT_EQ(health->health, 200 - c.taken);
        EXPECT_EQ(marker_->Headshot, c.head);
        EXPECT_EQ(marker_->Bodyshot, !c.head);
    }
}

TEST_F(SoldierHits, TheFlagGoesToTheTopOfTheHierarchyAboveTheHitBox) {
    stage(true);
    shoot();
    EXPECT_TRUE(marker_->Headshot);
    EXPECT_FLOAT_EQ(health->health, 100 - 2 * gun().damage);
}

TEST_F(SoldierHits, AHitBoxOffLayerZeroOrUntaggedIsLeftAlone) {
    for (bool off_layer : {true, false}) {
        stage();
        SceneObject* head = world().find("Soldier/Body/NeckHead");
        if (off_layer)
            head->set_layer(3);
        else
            head->set_tag("Untagged");
        shoot();
        EXPECT_EQ(gun().lastHitObject.get(), head);
        EXPECT_EQ(health->health, 100);
        EXPECT_FALSE(marker_->Headshot || marker_->Bodyshot);
    }
}

TEST_F(SoldierHits, ADeadSoldierStopsHidesItsIconAndIsGoneAfterItsDelay) {
    stage();
    auto* icon = soldier->get_component<MinimapIcon>();
    gun().damage = 30; // 60 a head hit
    shoot();
    EXPECT_FALSE(health->dead);
    EXPECT_TRUE(icon->shown);
    frames(15);
    ASSERT_TRUE(gun().Fire());
    EXPECT_TRUE(health->dead);
    EXPECT_FLOAT_EQ(health->health, -20);
    EXPECT_FALSE(icon->shown);
    EXPECT_FALSE(soldier->get_component<SoldierBrain>()->enabled());
    float died = now();
    float delay = health->removeDelay;

    // More hits on the body change nothing and do not put the removal off.
    health->ApplyDamage(50);
    EXPECT_FLOAT_EQ(health->health, -20);
    Ref<SceneObject> body = soldier;
    while (body && now() < died + 5) {
        EXPECT_EQ(world().count_with_tag("Enemy"), 1u);
        frames(1);
        if (now() < died + 1) health->Kill();
    }
    EXPECT_FALSE(body);
    EXPECT_NEAR(now() - died, delay, 1.5 / 60);
    EXPECT_EQ(world().count_with_tag("Enemy"), 0u);
}

TEST_F(SoldierHits, KillAllClearsEveryLivingSoldier) {
    arena({0, 0, 0}, soldier_at("A", {3, 0, 10}) + "," + soldier_at("B", {-3, 0, 10}));
    frames(1);
    world().find_component<SoldierHealth>()->KillAll();
    run_seconds(3.1);
    EXPECT_EQ(world().count_with_tag("Enemy"), 0u);
}

} // namespace
