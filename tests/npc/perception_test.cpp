// The sight and hearing test, run by hand on agents whose behaviour is not started.
#include "npc_fixture.h"

#include "platform/physics/capsule_collider.h"

namespace outpost::testing {
namespace {

// The fixture leaves the agents' own sequences off, so each test sets the state it needs and calls
// CanSeeTarget by hand. load_pair must come first, since the aim helpers use the pointers it fills
// in.
class SightTest : public NpcTest {
protected:
    // An agent at the origin facing +z (spawned: its sequences stay off), and a second one.
    void load_pair(glm::vec3 player_at, glm::vec3 other_at = {0.3f, 1, 12},
                   const std::string& observer = R"("factionNum": 2)",
                   const std::string& more = "") {
        // The observer's fields are pasted after "spawned", so they must be non-empty JSON pairs.
        // An extra entry gets its comma only when there is one, which keeps the object list valid.
        load_fight(agent_entry("O", {0, 1, 0}, R"("spawned": true, )" + observer) + "," +
                       agent_entry("E", other_at, R"("spawned": true, "factionNum": 2)") +
                       (more.empty() ? "" : "," + more),
                   {player_at});
        // One frame passes before the agents are looked up, so the tests start from a scene that
        // has run its first frame.
        step();
        o = &ai("O");
        e = &ai("E");
        // An agent ignores what it could see in the first second after its spawn. Setting the
        // spawn two seconds back lets a direct CanSeeTarget call take effect at once.
        o->spawnTime = now() - 2;
    }
    // Does by hand what the registry's search does when it picks the player. TargetAIComponent is
    // left alone, as the player is not an agent.
    void aim_at_player() {
        o->target = &player->transform();
        o->targetEyeHeight = o->PlayerAimHeight();
    }
    // An agent target needs all three fields: the transform to look at, the agent behind it, and
    // the height of its eyes.
    void aim_at_enemy() {
        o->target = &e->transform();
        o->TargetAIComponent = e;
        o->targetEyeHeight = e->eyeHeight;
    }
    // Both point into the scene that load_pair loaded last and are null before it.
    AI* o = nullptr;
    AI* e = nullptr;
};

// The agent runs its own sequences here, so load_pair is not used: that would mark it as spawned
// and move its spawn time back.
TEST_F(SightTest, NothingChangesInTheFirstSecondAfterASpawn) {
    load_fight(agent_entry("O", {0, 1, 0}, R"("factionNum": 2)"), {{0.5f, 1, 10}});
    AI& a = ai("O");
    // Just short of the one second limit. The distance still being 0 shows that the sight test has
    // written nothing at all, not merely that it failed.
    run_until(0.95);
    EXPECT_TRUE(a.target); // the registry has pointed it at the player
    EXPECT_FALSE(a.targetVisible);
    EXPECT_EQ(a.targetDistance, 0);
    run_until(1.25);
    EXPECT_TRUE(a.targetVisible);
}

// The player stands at z -10 while the agent faces +z, so he is almost straight behind it. Being
// behind counts as blocked sight although nothing stands between them.
TEST_F(SightTest, WalkingPlayerBehindIsSeenOnlyWhenSprinting) {
    load_pair({0.5f, 1, -10});
    aim_at_player();
    o->CanSeeTarget();
    EXPECT_TRUE(o->playerIsBehind);
    EXPECT_TRUE(o->sightBlocked);
    EXPECT_FALSE(o->targetVisible);
    // Sprinting lifts the rule about the player's back position: the same place now gives a
    // visible target.
    motor->isSprinting = true;
    o->CanSeeTarget();
    EXPECT_FALSE(o->playerIsBehind);
    EXPECT_TRUE(o->targetVisible);
    // A recent hit makes the agent look round as well.
    motor->isSprinting = false;
    // Sprinting is off again, so the hit one second ago is the sole reason for the agent to see
    // behind itself.
    o->attackedTime = now() - 1;
    o->CanSeeTarget();
    EXPECT_TRUE(o->targetVisible);
}

TEST_F(SightTest, PlayerToTheSideIsNotBehind) {
    load_pair({10, 1, -3}); // about 107 degrees off the facing
    aim_at_player();
    o->CanSeeTarget();
    EXPECT_FALSE(o->playerIsBehind);
    EXPECT_TRUE(o->targetVisible);
}

// One shot and who hears it. The two "ago" values are seconds before the moment of the test, and
// observer holds the JSON fields of the listening agent.
struct HearingCase {
    const char* name;
    bool silenced;
    float shot_ago;
    float drop_ago;
    float player_z;
    const char* observer;
    bool heard;
};

class Hearing : public SightTest, public ::testing::WithParamInterface<HearingCase> {};

// The wall spans x -5 to 5 and z 3.5 to 4.5, between the agent at the origin and the player
// further along +z. No target is set beforehand, so a target after the call must come from
// hearing. The second agent stands far aside at {20, 1, 20}.
TEST_P(Hearing, ShotsAreHeardThroughWalls) {
    const HearingCase& c = GetParam();
    load_pair({0.5f, 1, c.player_z}, {20, 1, 20}, c.observer,
              wall_entry("Wall", {0, 1.5f, 4}, {10, 3, 1}));
    gun->isSilenced = c.silenced;
    gun->lastShotTime = now() - c.shot_ago;
    motor->heldObjectDropTime = now() - c.drop_ago;
    o->CanSeeTarget();
    EXPECT_EQ(o->heardPlayer, c.heard);
    if (c.heard) {
        // Hearing fills in the target, its eye height, the weapon and a timeout six seconds ahead,
        // yet leaves targetVisible false: the agent knows of the player without seeing him.
        EXPECT_EQ(o->target.get(), &player->transform());
        EXPECT_EQ(o->targetEyeHeight, 0.5f);
        EXPECT_EQ(o->timeout, now() + 6);
        EXPECT_EQ(o->FirearmComponent.get(), gun);
        EXPECT_FALSE(o->targetVisible);
    } else {
        EXPECT_FALSE(o->targetVisible); // the wall hides the player
    }
}

// The case's name, not a dump of its bytes, in the test's listing.
void PrintTo(const HearingCase& c, std::ostream* os) { *os << c.name; }

// The first case is the base: a loud shot half a second ago, nothing dropped lately, a hostile
// agent 10 units off. The others change what should silence it, such as a shot 2.5 seconds old or
// an object dropped 2 seconds ago. A player at z 29.5 is beyond a listenRange of 25. A friend
// ignores the shot unless the player has attacked it.
INSTANTIATE_TEST_SUITE_P(
    Shots, Hearing,
    ::testing::Values(HearingCase{"Unsilenced", false, 0.5f, 10, 10, R"("factionNum": 2)", true},
                      HearingCase{"Silenced", true, 0.5f, 10, 10, R"("factionNum": 2)", false},
                      HearingCase{"OldShot", false, 2.5f, 10, 10, R"("factionNum": 2)", false},
                      HearingCase{"JustDropped", false, 0.5f, 2, 10, R"("factionNum": 2)", false},
                      HearingCase{"OutOfEarshot", false, 0.5f, 10, 29.5f,
                                  R"("factionNum": 2, "listenRange": 25)", false},
                      HearingCase{"Friend", false, 0.5f, 10, 10, R"("factionNum": 1)", false},
                      HearingCase{"HurtFriend", false, 0.5f, 10, 10,
                                  R"("factionNum": 1, "playerAttacked": true)", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The target moves between the player's body and the lean point as the state changes, so the steps
// build on each other and their order matters.
TEST_F(SightTest, LeaningPlayerIsTrackedAtTheLeanPointAndBack) {
    load_pair({0.5f, 1, 10});
    aim_at_player();
    Transform* lean = &world().find("Lean")->transform();
    motor->leanAmount = 0.5f;
    o->CanSeeTarget(); // neither hit nor heard: the body stays the target
    EXPECT_EQ(o->target.get(), &player->transform());

    // A recent hit is what lets the agent follow the lean. The lean point is aimed at directly,
    // hence an eye height of 0 in place of the body's 0.5.
    o->attackedTime = now() - 1;
    o->CanSeeTarget();
    EXPECT_EQ(o->target.get(), lean);
    EXPECT_EQ(o->targetEyeHeight, 0);
    EXPECT_TRUE(o->targetVisible);
    EXPECT_TRUE(o->pursueTarget);

    // A small lean of 0.05 counts as upright, so the target and its eye height go back to the body
    // and the pursuit ends.
    motor->leanAmount = 0.05f; // standing up straight
    o->CanSeeTarget();
    EXPECT_EQ(o->target.get(), &player->transform());
    EXPECT_EQ(o->targetEyeHeight, 0.5f);
    EXPECT_FALSE(o->pursueTarget);

    // Leaning the other way gives the same target: the size of the lean counts, not its sign.
    motor->leanAmount = -0.5f;
    o->CanSeeTarget();
    EXPECT_EQ(o->target.get(), lean);
    // The player is now about 1.3 units away, from 0.5 across and 1.2 ahead. At that range the
    // body is the target even while he leans.
    place_player({0.5f, 1, 1.2f}); // within 2 units
    o->CanSeeTarget();
    EXPECT_EQ(o->target.get(), &player->transform());
}

// The player at {0.15, 1, 6} is exactly halfway along the line from the agent to the enemy at
// {0.3, 1, 12}. A faction 1 agent must not count that line as clear, and moving the player to x 8
// opens it.
TEST_F(SightTest, FriendsLineThroughThePlayerIsBlocked) {
    load_pair({0.15f, 1, 6}, {0.3f, 1, 12}, R"("factionNum": 1)");
    aim_at_enemy();
    o->CanSeeTarget();
    EXPECT_FALSE(o->targetVisible);
    EXPECT_TRUE(o->sightBlocked);
    place_player({8, 1, 6});
    o->CanSeeTarget();
    EXPECT_TRUE(o->targetVisible);
    EXPECT_EQ(o->attackHit.object.get(), &e->object());
}

// The enemy is seen at z 29 and not at z 31, so the limit lies between them. The player is put
// behind and to the side to keep him off the line.
TEST_F(SightTest, BeyondTheSightRangeNothingIsVisible) {
    load_pair({20, 1, -20}, {0.3f, 1, 29});
    aim_at_enemy();
    o->CanSeeTarget();
    EXPECT_TRUE(o->targetVisible);
    e->transform().set_position({0.3f, 1, 31});
    o->CanSeeTarget();
    EXPECT_FALSE(o->targetVisible);
    EXPECT_TRUE(o->sightBlocked);
    // Either outcome is accepted: nothing was hit, or the distance found is greater than the
    // attack range.
    EXPECT_TRUE(o->hits.empty() || o->targetDistance > o->attackRangeAmt);
}

// A wall on the given layer, and whether the enemy behind it should still be visible.
struct WallCase {
    const char* name;
    int layer;
    bool visible;
};

class Walls : public SightTest, public ::testing::WithParamInterface<WallCase> {};

// The wall at z 6 crosses the line to the enemy at z 12. With no other obstacle, sightBlocked must
// be the exact opposite of targetVisible.
TEST_P(Walls, OnlySearchedLayersBlock) {
    load_pair({20, 1, -20}, {0.3f, 1, 12}, R"("factionNum": 2)",
              wall_entry("Wall", {0, 1.5f, 6}, {6, 3, 0.5f}, GetParam().layer));
    aim_at_enemy();
    o->CanSeeTarget();
    EXPECT_EQ(o->targetVisible, GetParam().visible);
    EXPECT_EQ(o->sightBlocked, !GetParam().visible);
}

// The case's name, not a dump of its bytes, in the test's listing.
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

// Layers 0, 10 and 20 are in the agent's search mask, so a wall there hides the enemy. Layers 4
// and 2 are not, and the ray passes through.
INSTANTIATE_TEST_SUITE_P(Layers, Walls,
                         ::testing::Values(WallCase{"Default", 0, false},
                                           WallCase{"Ten", 10, false},
                                           WallCase{"Twenty", 20, false},
                                           WallCase{"NotSearched", 4, true},
                                           WallCase{"Ignored", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same wall hides the enemy throughout. An attackTime still ahead of the clock marks it as
// shooting, which makes it heard and sets the six second timeout, but not visible.
TEST_F(SightTest, HidingAgentTargetIsHeardWhileItShoots) {
    load_pair({20, 1, -20}, {0.3f, 1, 12}, R"("factionNum": 1)",
              wall_entry("Wall", {0, 1.5f, 6}, {6, 3, 0.5f}));
    aim_at_enemy();
    o->CanSeeTarget();
    EXPECT_FALSE(o->heardTarget);
    e->attackTime = now() + 1.5f;
    o->CanSeeTarget();
    EXPECT_TRUE(o->heardTarget);
    EXPECT_EQ(o->timeout, now() + 6);
    EXPECT_FALSE(o->targetVisible);
}

// A target is given up when its agent component is disabled, and the hearing flag goes with it.
// Otherwise the agent would go on chasing something that no longer acts.
TEST_F(SightTest, LostTargetsAreDropped) {
    load_pair({20, 1, -20});
    aim_at_enemy();
    o->heardTarget = true;
    e->set_enabled(false);
    o->CanSeeTarget();
    EXPECT_FALSE(o->target);
    EXPECT_FALSE(o->TargetAIComponent);
    EXPECT_FALSE(o->heardTarget);

    // The second way to lose a target: the component is enabled but its object is inactive. The
    // aim must be set again because the first drop cleared it.
    e->set_enabled(true);
    aim_at_enemy();
    e->object().set_active(false);
    o->CanSeeTarget();
    EXPECT_FALSE(o->target);
}

TEST_F(SightTest, DebugShapesAreRecordedWhenAsked) {
    load_pair({20, 1, -20}, {0.3f, 1, 12}, R"("factionNum": 2)",
              wall_entry("Wall", {0, 1.5f, 6}, {6, 3, 0.5f}));
    step();
    EXPECT_TRUE(o->debugShapes.empty());
    aim_at_enemy();
    // The point lies beyond the wall at z 6 but before the enemy at z 12, so the wall alone can
    // turn the line red.
    o->lastVisibleTargetPosition = {0.3f, 1.4f, 9}; // short of the enemy's own body
    o->drawDebugGizmos = true;
    step();
    // An assertion that stops the test, since the lines below index into the list.
    ASSERT_EQ(o->debugShapes.size(), 6u);
    EXPECT_EQ(o->debugShapes[0].color, debug_color::yellow);
    EXPECT_EQ(o->debugShapes[2].kind, DebugShape::Kind::Line);
    EXPECT_EQ(o->debugShapes[2].color, debug_color::red); // the wall is in the way
    EXPECT_EQ(o->debugShapes[4].color, debug_color::yellow);
    world().find("Wall")->set_active(false);
    step();
    EXPECT_EQ(o->debugShapes[2].color, debug_color::green);
    o->target = nullptr;
    step();
    // Without a target one shape fewer is recorded.
    EXPECT_EQ(o->debugShapes.size(), 5u);
}

} // namespace
} // namespace outpost::testing
