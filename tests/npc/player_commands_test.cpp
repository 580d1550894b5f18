// What the player's use action finds to command, and the order to send followers.
#include "npc_fixture.h"

#include "kits/npc/PlayerCommands.h"

namespace outpost::testing {
namespace {

using PlayerCommands = NpcTest;

// Checks which objects lead the use action to an agent that takes orders, and where the order to
// move sends the followers. The lookup accepts the agent's own object or a body part below it, and
// gives null for a hostile agent, one closed to orders, a disabled one or plain scenery. Sending
// goes through a view ray and reports whether an order was given.
TEST_F(PlayerCommands, OnlyFriendsOpenToOrdersAreCommandable) {
    std::string head = R"({"name": "Head", "layer": 13, "position": [0, 0.8, 0], "components": [
        {"type": "SphereCollider", "radius": 0.2}, {"type": "CharacterBodyPart"}]})";
    load_fight(agent_entry("F", {4, 1, 4}, R"("followOnUse": true)", 0, "", head) + "," +
                   agent_entry("Plain", {-4, 1, 4}) + "," +
                   agent_entry("Enemy", {8, 1, 4}, R"("factionNum": 2, "followOnUse": true)"),
               {{0, 1, -10}});
    step();
    EXPECT_EQ(commandable_agent(world().find("F")), &ai("F"));
    EXPECT_EQ(commandable_agent(world().find("Head")), &ai("F"));
    EXPECT_EQ(commandable_agent(world().find("Plain")), nullptr);
    EXPECT_EQ(commandable_agent(world().find("Enemy")), nullptr);
    EXPECT_EQ(commandable_agent(world().find("Floor")), nullptr);
    ai("F").set_enabled(false);
    EXPECT_EQ(commandable_agent(world().find("Head")), nullptr);
}

TEST_F(PlayerCommands, FollowersAreSentWhereTheViewMeetsTheGroundTwiceASecondAtMost) {
    load_fight(agent_entry("F", {4, 1, 4}, R"("followOnUse": true)"), {{0, 1, -10}});
    run(1);
    ai("F").followPlayer = true;
    // The view drops 1.6 m over 8 m, so from z = -10 it meets the floor at z = -2.
    glm::vec3 eye(0, 1.6f, -10), down = glm::normalize(glm::vec3(0, -1.6f, 8));
    EXPECT_TRUE(send_followers(world(), eye, down));
    EXPECT_NEAR(ai("F").startPosition.z, -2, 0.05f);
    EXPECT_TRUE(ai("F").orderedMove);
    // Six frames are 0.1 seconds, too soon for another order; the half second after that makes
    // 0.6.
    step(6);
    EXPECT_FALSE(send_followers(world(), eye, down));
    run(0.5);
    EXPECT_TRUE(send_followers(world(), eye, down));
    // Looking up into the sky finds nowhere to send them.
    run(1);
    EXPECT_FALSE(send_followers(world(), eye, {0, 1, 0}));
}

} // namespace
} // namespace outpost::testing
