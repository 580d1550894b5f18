// Where the bot hides: a point of the mesh near it with something solid between each
// threat's eyes and a crouching head.
#include <gtest/gtest.h>

#include "bot/Cover.h"
#include "bot/Foes.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_world.h"
#include "support/world_fixture.h"

namespace outpost::testing {
namespace {

class Cover : public WorldTest {
protected:
    // A floor 30 m across; with `wall`, a wall 1.2 m high and 4 m wide 3 m north of the
    // player, who stands at the middle.
    void field(bool wall) {
        std::string objects = R"({"settings": {"navigation": {"cell_size": 0.3}}, "objects": [
          {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "size": [30, 1, 30], "navigation": "Walkable"}]},
          {"name": "Player", "components": [{"type": "CapsuleCollider", "radius": 0.4,
            "height": 1.8, "center": [0, 0.9, 0]}]})";
        if (wall)
            objects += R"(, {"name": "Wall", "position": [0, 0.6, 3], "components": [
              {"type": "BoxCollider", "size": [4, 1.2, 0.5], "navigation": "Obstacle"}]})";
        load(objects + "]}");
        frames(1);
        player = world().find("Player");
    }
    bool cover(std::vector<glm::vec3> threats, glm::vec3& at) {
        return bot::find_cover(world(), *NavWorld::of(world()), sight, *player, {0, 0, 0}, threats,
                               at);
    }
    bot::FoeSight sight;
    SceneObject* player = nullptr;
};

TEST_F(Cover, IsBehindTheWallFromTheThreatAndNearAtHand) {
    field(true);
    glm::vec3 threat(0, 1.6f, 14);
    glm::vec3 at;
    ASSERT_TRUE(cover({threat}, at));
    // On the player's side of the wall, in its shadow as the threat sees it, and the
    // nearest such spot: the ring at 2 m already has one.
    EXPECT_LT(at.z, 2.75f);
    EXPECT_GT(at.z, 0.0f);
    EXPECT_LT(std::fabs(at.x), 2.0f);
    EXPECT_NEAR(glm::distance(at, glm::vec3(0)), 2.0f, 0.3f);
    EXPECT_FALSE(sight.clear_line(world(), threat, at + glm::vec3(0, 1, 0), player, nullptr));
}

TEST_F(Cover, IsNoneInTheOpenOrWithoutThreats) {
    field(false);
    glm::vec3 at;
    EXPECT_FALSE(cover({glm::vec3(0, 1.6f, 14)}, at));
    field(true);
    EXPECT_FALSE(cover({}, at));
}

} // namespace
} // namespace outpost::testing
