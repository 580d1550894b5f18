// The registry's search for the nearest enemy: the faction table, the player's sneaking and
// who may target whom.
#include "npc_fixture.h"

namespace outpost::testing {
namespace {

// Hostility need not be mutual: faction 3 targets 4, but 4 targets no one. No faction targets its
// own members.
TEST(FactionTable, WhoTargetsWhom) {
    // rows: asking faction 1..4; columns: other faction 1..4
    const bool table[4][4] = {{false, true, true, false},
                              {true, false, true, false},
                              {true, true, false, true},
                              {false, false, false, false}};
    // The indices start at 0 and the factions at 1, hence the added 1. A failure prints the pair
    // of factions.
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(FactionRegistry::IsHostile(a + 1, b + 1), table[a][b])
                << a + 1 << " " << b + 1;
}

// Around the asker stand Ally at 3 units, Rogue at 8, Friend at 10 and FarFriend at 28, all within
// the search range of 30. The tests decide which one wins through the asker's faction and the
// player's place.
class SearchTest : public NpcTest {
protected:
    // The asker at the origin; others around it by faction. Nothing runs on its own.
    void load_search(const std::string& asker, glm::vec3 player_at, bool with_others = true) {
        std::string s = agent_entry("Asker", {0, 1, 0}, R"("spawned": true, )" + asker);
        // Without the others the player is the sole candidate, which the sneaking cases need.
        if (with_others)
            s += "," + agent_entry("Ally", {-3, 1, 0}, R"("spawned": true, "factionNum": 2)") +
                 "," + agent_entry("Friend", {0, 1, -10}, R"("spawned": true, "factionNum": 1)") +
                 "," + agent_entry("Rogue", {8, 1, 0}, R"("spawned": true, "factionNum": 3)") +
                 "," + agent_entry("FarFriend", {0, 1, 28}, R"("spawned": true, "factionNum": 1)");
        load_fight(s, {player_at});
        step();
    }
    // Runs one search with a fixed range of 30 from the asker's position. load_search must have
    // loaded the scene first.
    void search() {
        AI& a = ai("Asker");
        registry->FindNearestHostile(&a.object(), &a, a.transform().position(), 30, a.factionNum);
    }
    const Transform* target() { return ai("Asker").target.get(); }
    const Transform* of(const char* name) { return &world().find(name)->transform(); }
};

// Ally is nearer but shares faction 2, so Rogue at 8 units wins. The player, about 28 units off,
// is in range but further away.
TEST_F(SearchTest, NearestHostileAgentWins) {
    load_search(R"("factionNum": 2)", {20, 1, 20});
    search();
    AI& a = ai("Asker");
    EXPECT_EQ(target(), of("Rogue"));
    EXPECT_EQ(a.TargetAIComponent.get(), &ai("Rogue"));
    EXPECT_EQ(a.targetEyeHeight, ai("Rogue").eyeHeight);
    // The last seen position starts at the target's eyes although no sight test has run yet.
    EXPECT_EQ(a.lastVisibleTargetPosition, ai("Rogue").EyePoint());
}

// The player at about 5 units beats Rogue at 8. He is no agent, so TargetAIComponent must stay
// empty.
TEST_F(SearchTest, ACloserPlayerWinsForFactionsButOne) {
    load_search(R"("factionNum": 2)", {0.5f, 1, 5});
    search();
    EXPECT_EQ(target(), &player->transform());
    EXPECT_FALSE(ai("Asker").TargetAIComponent);
    EXPECT_EQ(ai("Asker").targetEyeHeight, 0.5f);
}

// The player at about 2 units is nearer than Ally at 3 and is still passed over.
TEST_F(SearchTest, FactionOneNeverPicksThePlayer) {
    load_search(R"("factionNum": 1)", {0.5f, 1, 2});
    search();
    EXPECT_EQ(target(), of("Ally")); // the nearest of factions 2 and 3
}

// The player is about 35 units away, out of range, and Rogue would otherwise be picked. An agent
// with huntPlayer ends up with no target at all.
TEST_F(SearchTest, HuntersTakeNoAgentTarget) {
    load_search(R"("factionNum": 2, "huntPlayer": true)", {25, 1, 25});
    search();
    EXPECT_EQ(target(), nullptr);
}

TEST_F(SearchTest, DeadAndMissingAgentsAreSkipped) {
    load_search(R"("factionNum": 2)", {25, 1, 25});
    // With Rogue disabled the next nearest hostile is Friend at 10 units. The player stays out of
    // range throughout.
    ai("Rogue").set_enabled(false);
    search();
    EXPECT_EQ(target(), of("Friend"));
    registry->UnregisterAgent(&ai("Friend"));
    // The old target is cleared so that the result can come from the second search alone, which
    // must now reach FarFriend at 28 units.
    ai("Asker").target = nullptr;
    ai("Asker").TargetAIComponent = nullptr;
    search();
    EXPECT_EQ(target(), of("FarFriend"));
}

// The player's distance and stance, whether the agent has already heard him, and whether the
// search should pick him.
struct SneakCase {
    const char* name;
    float distance;
    bool crouching;
    bool prone;
    bool heard;
    bool noticed;
};

class Sneak : public SearchTest, public ::testing::WithParamInterface<SneakCase> {};

// With a range of 30 and the default factor 0.4: 12 crouching, 9 prone.
TEST_P(Sneak, PlayersDetectionRange) {
    const SneakCase& c = GetParam();
    // Asker and player are alone, so the target shows directly whether he was noticed.
    load_search(R"("factionNum": 2)", {0, 1, c.distance}, false);
    motor->isCrouching = c.crouching;
    motor->isProne = c.prone;
    ai("Asker").heardPlayer = c.heard;
    search();
    EXPECT_EQ(target() == &player->transform(), c.noticed);
}

// The case's name, not a dump of its bytes, in the test's listing.
void PrintTo(const SneakCase& c, std::ostream* os) { *os << c.name; }

// The distances sit one unit either side of each limit: 13 and 11 around 12 for crouching, 10 and
// 8 around 9 for prone. At 11 with both flags set he is noticed, so the crouching limit applies.
// Once heard, a crouching player is noticed even at 25.
INSTANTIATE_TEST_SUITE_P(
    Stances, Sneak,
    ::testing::Values(SneakCase{"Standing", 25, false, false, false, true},
                      SneakCase{"OutOfRange", 31, false, false, false, false},
                      SneakCase{"CrouchingFar", 13, true, false, false, false},
                      SneakCase{"CrouchingNear", 11, true, false, false, true},
                      SneakCase{"ProneFar", 10, false, true, false, false},
                      SneakCase{"ProneNear", 8, false, true, false, true},
                      SneakCase{"CrouchWinsOverProne", 11, true, true, false, true},
                      SneakCase{"HeardCrouching", 25, true, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Here both agents run their own sequences and face each other about 12 units apart, so the search
// is tested as part of a real fight.
TEST_F(SearchTest, GuardsUseTheSearchToFindEnemies) {
    load_fight(agent_entry("Red", {0, 1, 0}, R"("factionNum": 2)") + "," +
                   agent_entry("Blue", {2, 1, 12}, R"("factionNum": 1)", 180),
               {{25, 1, -25}});
    run(1.5);
    EXPECT_EQ(ai("Red").TargetAIComponent.get(), &ai("Blue"));
    EXPECT_EQ(ai("Blue").TargetAIComponent.get(), &ai("Red"));
    run(10);
    // One of them has shot the other down.
    EXPECT_EQ(registry->agentList.size(), 1u);
}

} // namespace
} // namespace outpost::testing
