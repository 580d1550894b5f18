// How the player's weapon classes a hit on a soldier's hit box: which objects count, the
// damage each part takes, and where the flag goes.
#include "feedback_fixture.h"
#include "kits/fps/Firearm.h"
#include "kits/soldier/SoldierHealth.h"
#include "platform/prefs/prefs_store.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// A soldier two levels down a group that holds the hit-marker component, its parts at
// factor 1 so that they take what they are passed; a tagged part without a hit box; a hit
// box at the top of the scene; a soldier whose top has no marker.
const char* kScene = R"({"objects": [
  {"name": "Group", "components": [{"type": "canvasactive", "edead": -1}], "children": [
    {"name": "Squad", "children": [
      {"name": "Soldier", "components": [{"type": "SoldierHealth", "health": 1000}], "children": [
        {"name": "Body", "children": [
          {"name": "NeckHead", "tag": "HitBox", "components": [{"type": "SoldierHitBox", "factor": 1}]},
          {"name": "Torso", "tag": "HitBox", "components": [{"type": "SoldierHitBox", "factor": 1}]},
          {"name": "Vest", "tag": "HitBox"}]}]}]}]},
  {"name": "Loose", "tag": "HitBox", "components": [
    {"type": "SoldierHealth", "health": 1000}, {"type": "SoldierHitBox", "factor": 1}]},
  {"name": "Unmarked", "children": [
    {"name": "Torso", "tag": "HitBox", "components": [
      {"type": "SoldierHealth", "health": 1000}, {"type": "SoldierHitBox", "factor": 1}]}]}
]})";

class HitClass : public FeedbackTest {
protected:
    void SetUp() override {
        load(kScene);
        frames(1);
        marker = world().find("Group")->get_component<canvasactive>();
        health = world().find("Group/Squad/Soldier")->get_component<SoldierHealth>();
        GuiManager::FGunDamage = 60;
    }
    SceneObject* part(const char* name) {
        return world().find(std::string("Group/Squad/Soldier/Body/") + name);
    }
    canvasactive* marker = nullptr;
    SoldierHealth* health = nullptr;
};

TEST_F(HitClass, OnlyTaggedPartsOnLayerZeroCountAndTheHeadTakesTheWeaponsDamage) {
    // The weapon did 40 with this hit; the shop's damage is 60.
    struct Case {
        const char* part;
        int layer;
        const char* tag;
        float taken;
        bool head, body;
    } cases[] = {
        {"NeckHead", 0, "HitBox", 40, true, false}, {"Torso", 0, "HitBox", 60, false, true},
        {"NeckHead", 3, "HitBox", 0, false, false}, {"Torso", 13, "HitBox", 0, false, false},
        {"Torso", 0, "hitbox", 0, false, false},    {"NeckHead", 0, "Untagged", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " layer " + std::to_string(c.layer) + " " + c.tag);
        SetUp();
        SceneObject* p = part(c.part);
        p->set_layer(c.layer);
        p->set_tag(c.tag);
        classify_soldier_hit(*p, 40);
        EXPECT_FLOAT_EQ(health->health, 1000 - c.taken);
        EXPECT_EQ(marker->Headshot, c.head);
        EXPECT_EQ(marker->Bodyshot, c.body);
    }
}

TEST_F(HitClass, AMissingPieceSkipsOnlyItsOwnStep) {
    classify_soldier_hit(*part("Vest"), 40); // no hit box: no damage, still a body hit
    EXPECT_EQ(health->health, 1000);
    EXPECT_TRUE(marker->Bodyshot);

    marker->Bodyshot = false;
    SceneObject* loose = world().find("Loose"); // no parent: damage, nowhere to flag
    classify_soldier_hit(*loose, 40);
    EXPECT_FLOAT_EQ(loose->get_component<SoldierHealth>()->health, 940);
    EXPECT_FALSE(marker->Bodyshot);

    SceneObject* unmarked = world().find("Unmarked/Torso"); // no marker on the top
    classify_soldier_hit(*unmarked, 40);
    EXPECT_FLOAT_EQ(unmarked->get_component<SoldierHealth>()->health, 940);
}

TEST_F(HitClass, ThreeBodyHitsInOneFramePayOnce) {
    for (int i = 0; i < 3; ++i) classify_soldier_hit(*part("Torso"), 40);
    frames(1);
    EXPECT_EQ(coins(), 25);
    frames(1);
    EXPECT_EQ(coins(), 25);
    EXPECT_FLOAT_EQ(health->health, 1000 - 3 * 60);
}

TEST_F(HitClass, TheFlagIsLeftWhetherOrNotTheGateIsOpen) {
    marker->edead = 0;
    classify_soldier_hit(*part("NeckHead"), 40);
    frames(2);
    EXPECT_TRUE(marker->Headshot);
    EXPECT_EQ(coins(), 0);
}

} // namespace
