// The player's use action with the shipped player rig: a press on a friendly agent in reach
// orders it to follow or stay; a press with none in reach sends the followers.
#include "npc_fixture.h"

#include "flow/GuiManager.h"
#include "kits/fps/PlayerCharacter.h"

namespace outpost::testing {
namespace {

class UseAction : public NpcTest {
protected:
    // The shop's values of the first gun, which the weapon set-up hands to the chosen gun.
    UseAction() {
        GuiManager::FGunDamage = 20;
        GuiManager::FGunForce = 200;
        GuiManager::FGunRange = 300;
    }
    ~UseAction() override { world().input().clear(); }
    // The player rig at the origin facing +z, a friend 1.6 m ahead, a wall 12 m ahead.
    void load_use(const std::string& friend_fields = R"("followOnUse": true)") {
        load(R"({"objects": [
          {"prefab": "FPSPlayer", "name": "FPS Player", "position": [0, 0, 0]},
          {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "size": [60, 1, 60], "navigation": "Walkable"}]},
          {"name": "NPC Manager", "components": [{"type": "FactionRegistry"}]},
          )" +
             wall_entry("Wall", {0, 1.5f, 12}, {20, 3, 1}) + "," +
             agent_entry("Friend", {0, 1, 2}, friend_fields) + "," +
             agent_entry("Follower", {-6, 1, -6}, R"("followOnUse": true)") + "]}");
        character = world().find("FPS Player")->get_component<PlayerCharacter>();
        run(1);
    }
    void press_use() {
        world().input().set(Control::Use, 1);
        step();
        world().input().set(Control::Use, 0);
        step();
    }
    PlayerCharacter* character = nullptr;
};

TEST_F(UseAction, APressOnAFriendTogglesFollowAndStay) {
    load_use();
    EXPECT_TRUE(character->useIconShown);
    press_use();
    EXPECT_TRUE(ai("Friend").followPlayer);
    press_use(); // within half a second of the last order
    EXPECT_TRUE(ai("Friend").followPlayer);
    run(0.5);
    ai("Friend").transform().set_position({0, 1, 2}); // back in reach
    step();
    press_use();
    EXPECT_FALSE(ai("Friend").followPlayer);
}

TEST_F(UseAction, AFriendClosedToOrdersShowsNoIconAndThePressSendsFollowers) {
    load_use(R"("followOnUse": false)");
    EXPECT_FALSE(character->useIconShown);
    EXPECT_EQ(character->useTarget.get(), world().find("Friend"));
    AI& f = ai("Follower");
    f.followPlayer = true;
    press_use();
    EXPECT_FALSE(ai("Friend").followPlayer);
    EXPECT_TRUE(f.orderedMove);
    EXPECT_FALSE(f.followPlayer);
    EXPECT_NEAR(f.startPosition.z, 11.5f, 0.05f); // the wall's face
}

// Agents switch their collisions with the player's body off; the player's shots still hit
// them.
TEST_F(UseAction, ThePlayersShotsHitAgentsThatLetHisBodyPass) {
    load_use();
    AI& f = ai("Friend");
    ASSERT_TRUE(f.collisionState);
    world().input().set(Control::Fire, 1);
    run(0.5);
    world().input().set(Control::Fire, 0);
    Firearm* g = character->inventory->currentFirearm.get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->lastHitObject.get(), &f.object());
    EXPECT_LT(f.CharacterHealthComponent->hitPoints, 100);
}

} // namespace
} // namespace outpost::testing
