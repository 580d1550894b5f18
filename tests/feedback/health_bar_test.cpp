// The soldier's health bar: the fill from its health, and the last health left in the reward
// gate of the hit-marker component on its second child when the bar is switched off.
#include "feedback_fixture.h"
#include "kits/soldier/SoldierHealth.h"
#include "platform/ui/image.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// A soldier with its bar on the second child, which also holds the bar's hit-marker
// component; the marker display lies outside the soldier.
std::string soldier_scene(float health) {
    return marker_scene(0, R"({"name": "Soldier", "components": [
        {"type": "SoldierHealth", "health": )" +
                               std::to_string(health) + R"(},
        {"type": "EnemyController", "Health": "bar"}], "children": [
        {"name": "Body"},
        {"name": "HealthBar", "id": "bar", "components": [{"type": "Image", "fill": 0.5},
          {"type": "canvasactive", "Canvas": "display", "Head": "head", "Body": "body", "coinImage": "picture"}]}]})");
}

class HealthBar : public FeedbackTest {
protected:
    void stage(float health) {
        load(soldier_scene(health));
        soldier = world().find("Soldier");
        bar = soldier->get_component<EnemyController>();
        gate = world().find("Soldier/HealthBar")->get_component<canvasactive>();
    }
    float fill() { return world().find_any("Soldier/HealthBar")->get_component<Image>()->fill; }
    SceneObject* soldier = nullptr;
    EnemyController* bar = nullptr;
    canvasactive* gate = nullptr;
};

TEST_F(HealthBar, ShowsTheHealthOfAHundredEveryFrame) {
    struct Case {
        float health, fill;
    } cases[] = {{100, 1}, {35, 0.35f}, {-10, 0}, {150, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        stage(c.health);
        frames(1);
        EXPECT_FLOAT_EQ(fill(), c.fill);
    }
    soldier->get_component<SoldierHealth>()->ApplyDamage(90);
    frames(1);
    EXPECT_FLOAT_EQ(fill(), 0.6f);
}

TEST_F(HealthBar, TakesTheMarkerOfItsSecondChildAtCreation) {
    stage(100);
    EXPECT_EQ(bar->Meeple.get(), gate);
    EXPECT_EQ(EnemyController::instance.get(), bar);
}

TEST_F(HealthBar, SwitchedOffItWritesTheLastHealthIntoTheGate) {
    enum How { Disabled, Deactivated, Removed }; // the bar, the soldier's object, the bar
    for (How how : {Disabled, Deactivated, Removed}) {
        SCOPED_TRACE(how);
        stage(100);
        frames(1);
        soldier->get_component<SoldierHealth>()->ApplyDamage(120);
        if (how == Disabled) bar->set_enabled(false);
        if (how == Deactivated) soldier->set_active(false);
        if (how == Removed) world().destroy(bar);
        EXPECT_FLOAT_EQ(gate->edead, -20);
    }
}

TEST_F(HealthBar, AGateOpenedByTheBarPaysTheHitsThatWaitedOnce) {
    // Pending head and body hits; the soldier dies with 20 more than it had. The marker
    // stays on while only the bar is switched off.
    stage(100);
    frames(1);
    gate->Headshot = true;
    gate->Bodyshot = true;
    frames(3);
    EXPECT_EQ(coins(), 0);
    soldier->get_component<SoldierHealth>()->ApplyDamage(120);
    bar->set_enabled(false);
    frames(1);
    EXPECT_EQ(coins(), 50);
    frames(1);
    EXPECT_EQ(coins(), 50);
}

TEST_F(HealthBar, ASoldierKilledWithExactlyItsHealthLeavesTheGateClosed) {
    stage(100);
    frames(1);
    gate->Bodyshot = true;
    gate->edead = -3; // open until the bar writes the final health
    soldier->get_component<SoldierHealth>()->ApplyDamage(100);
    bar->set_enabled(false);
    frames(2);
    EXPECT_EQ(gate->edead, 0);
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(gate->Bodyshot);
}

TEST_F(HealthBar, MissingPiecesSkipOnlyTheirSteps) {
    // No second child: no marker, and switching off writes nowhere. No health: the bar and
    // the gate stay as they are.
    load(marker_scene(0, R"({"name": "Lone", "components": [{"type": "SoldierHealth", "health": -7},
        {"type": "EnemyController", "Health": "picture"}], "children": [{"name": "Body"}]},
      {"name": "Hollow", "components": [{"type": "EnemyController", "Health": "hollowbar"}], "children": [
        {"name": "Body"}, {"name": "HealthBar", "id": "hollowbar", "components": [{"type": "Image", "fill": 0.5},
          {"type": "canvasactive", "edead": 4}]}]})"));
    frames(1);
    auto* lone = world().find("Lone")->get_component<EnemyController>();
    EXPECT_FALSE(lone->Meeple);
    EXPECT_FLOAT_EQ(world().find_any("Display/Picture")->get_component<Image>()->fill, 0);
    lone->set_enabled(false);

    auto* hollow = world().find("Hollow")->get_component<EnemyController>();
    ASSERT_TRUE(hollow->Meeple);
    EXPECT_FLOAT_EQ(world().find("Hollow/HealthBar")->get_component<Image>()->fill, 0.5f);
    hollow->set_enabled(false);
    EXPECT_EQ(hollow->Meeple->edead, 4);
}

} // namespace
