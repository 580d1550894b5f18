/*
 * Loads small scenes written inline as JSON, or the shipped Scene1, steps the world by frames and
 * reads back what the scene's helper components did. A check made before the first step sees the
 * loaded state, and one made after it sees what start and update code changed. Components with a
 * random choice are loaded many times over, so the set of results can be compared with the set
 * allowed. Stored preferences decide some outcomes, so they are written before the scene that
 * reads them is loaded.
 */
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/ScManager.h"
#include "flow/WeaponController.h"
#include "flow/lookat.h"
#include "flow/playerspwan.h"
#include "flow_fixture.h"
#include "kits/fps/WeaponInventory.h"
#include "platform/prefs/prefs_store.h"

using namespace outpost;
using namespace outpost::testing;
using ::testing::ElementsAre;

namespace {

class SceneUtils : public FlowTest {};

TEST_F(SceneUtils, ScManagerCopiesItsTemplatesInOrderAndActivatesTheCopies) {
    // The templates are stored inactive, so an active copy can only have been switched on by the
    // manager, not by its template.
    for (const char* name : {"A", "B", "C"})
        put_prefab(world(), name,
                   std::string(R"({"objects": [{"name": ")") + name + R"(", "active": false}]})");
    load(
        R"({"objects": [{"name": "Start", "components": [{"type": "ScManager", "InstantiateGosAtStart": ["A", "B", "C"]}]}]})");
    std::vector<std::string> copies;
    // No frame is stepped after loading: the copies must already exist when load returns, and the
    // walk relies on the world listing them in creation order.
    for (auto& o : world().objects())
        if (o->name() != "Start") {
            EXPECT_TRUE(o->active_self()) << o->name();
            copies.push_back(o->name());
        }
    EXPECT_THAT(copies, ElementsAre("A", "B", "C"));
    std::string err;
    const Prefab* a = world().assets().find<Prefab>("A", err);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->data->objects[0].active); // the template keeps its own state
}

TEST_F(SceneUtils, HidingFollowsShowing) {
    load(R"({"objects": [
        {"name": "Both", "id": "both", "active": false}, {"name": "Shown", "id": "shown", "active": false},
        {"name": "Hidden", "id": "hidden"},
        {"name": "Start", "components": [{"type": "ScManager", "EnableDisableGosAtStart":
            {"ShowGos": ["both", "shown"], "HideGos": ["hidden", "both"]}}]}]})");
    // "both" stands in the show list and in the hide list. It ends inactive, which holds only if
    // the hide list is applied after the show list; the other order would leave it active.
    world().find_component<ScManager>()->EnableDisableGos();
    EXPECT_FALSE(world().find_any("Both")->active_self());
    EXPECT_TRUE(world().find_any("Shown")->active_self());
    EXPECT_FALSE(world().find_any("Hidden")->active_self());
}

TEST_F(SceneUtils, ThePlayerSpawnerUsesOnlyTheFirstThreeOfItsPoints) {
    const char* scene = R"({"objects": [
        {"name": "FPS Player", "position": [0, 5, 0], "rotation": [0, 45, 0]},
        {"name": "P0", "id": "p0", "position": [1, 0, 0]}, {"name": "P1", "id": "p1", "position": [2, 0, 0]},
        {"name": "P2", "id": "p2", "position": [3, 0, 0]}, {"name": "P3", "id": "p3", "position": [4, 0, 0]},
        {"name": "P4", "id": "p4", "position": [5, 0, 0]},
        {"name": "Spawner", "components": [{"type": "playerspwan", "spwanpoint": ["p0", "p1", "p2", "p3", "p4"]}]}]})";
    // The chosen point differs between loads, so one run could not tell three usable points from
    // five. Sixty runs gather the x values, and a fourth or fifth point would add 4 or 5 to the
    // set.
    std::set<float> seen;
    for (int run = 0; run < 60; ++run) {
        load(scene);
        frames(1);
        SceneObject* player = world().find("FPS Player");
        auto* spawner = world().find_component<playerspwan>();
        EXPECT_EQ(spawner->player.get(), &player->transform());
        // Point i stands at x = i + 1, so a spawnindex of 2 must put the player at x = 3. This
        // ties the reported index to the real position.
        EXPECT_FLOAT_EQ(player->transform().position().x,
                        static_cast<float>(spawner->spawnindex + 1));
        // The player's own turn of 45 degrees survives the move: the spawner sets where the player
        // stands, not where it looks.
        EXPECT_NEAR(player->transform().euler_angles().y, 45.0f, 1e-3);
        seen.insert(player->transform().position().x);
    }
    EXPECT_EQ(seen, (std::set<float>{1, 2, 3}));
}

TEST_F(SceneUtils, TheLaterLevelsStartThePlayerAtASpawnPointAndTheEarlierOnesWhereTheSceneDoes) {
    prefs().set("ActiveLevel", 4);
    load_scene("Scene1");
    // Read before any frame runs, so this is the position the scene gives; after the frame it must
    // be exactly the same for level 4.
    glm::vec3 own = world().find("FPS Player")->transform().position();
    frames(1);
    EXPECT_EQ(world().find("FPS Player")->transform().position(), own);

    prefs().set("ActiveLevel", 7);
    prefs().set("CurrentGunIndex", 8);
    load_scene("Scene1");
    frames(1);
    glm::vec3 at = world().find("FPS Player")->transform().position();
    std::vector<glm::vec3> points;
    for (const char* p :
         {"PlayerSpawnPoints/Point0", "PlayerSpawnPoints/Point1", "PlayerSpawnPoints/Point2"})
        points.push_back(world().find(p)->transform().position());
    // Which of the three points is taken is left to chance, so the test accepts a match with any
    // of them.
    EXPECT_THAT(points, ::testing::Contains(at));
}

TEST_F(SceneUtils, LookatTurnsTheElementTowardThePlayer) {
    load(R"({"objects": [{"name": "Hero", "tag": "Player", "position": [10, 0, 10]},
        {"name": "Bar", "position": [0, 0, 0], "components": [{"type": "lookat"}]}]})");
    frames(1);
    // From the origin to (10, 0, 10) the unit direction is 10 / sqrt(200) = 0.7071 on both x and
    // z.
    glm::vec3 f = world().find("Bar")->transform().forward();
    EXPECT_NEAR(f.x, 0.7071f, 1e-3);
    EXPECT_NEAR(f.z, 0.7071f, 1e-3);
    // Moving the player and stepping again shows that the facing is worked out anew after the
    // start, not once; straight behind the element, z becomes -1.
    world().find("Hero")->transform().set_position({0, 0, -4});
    frames(1);
    EXPECT_NEAR(world().find("Bar")->transform().forward().z, -1.0f, 1e-3);
}

TEST_F(SceneUtils, RotataionCopiesTheLocalPositionOnly) {
    load(
        R"({"objects": [{"name": "Leader", "id": "leader", "position": [3, 4, 5], "rotation": [0, 90, 0]},
        {"name": "Follower", "scale": [2, 2, 2], "components": [{"type": "rotataion", "target": "leader"}]}]})");
    // The leader is turned by 90 degrees and the follower scaled by 2, so a copied rotation or a
    // copied scale would each show up below.
    frames(1);
    Transform& t = world().find("Follower")->transform();
    EXPECT_EQ(t.local_position(), glm::vec3(3, 4, 5));
    EXPECT_NEAR(t.euler_angles().y, 0.0f, 1e-3);
    EXPECT_EQ(t.local_scale(), glm::vec3(2, 2, 2));
}

TEST_F(SceneUtils, WeaponControllerFindsTheInventoryOnTheObjectTaggedGun) {
    load(
        R"({"objects": [{"name": "Rifle", "tag": "gun", "components": [{"type": "WeaponInventory"}]},
        {"name": "Player", "components": [{"type": "WeaponController"}, {"type": "DestroyRagdoll"}, {"type": "healthcontroller"}]}]})");
    auto* c = world().find_component<WeaponController>();
    // The reference is still empty straight after loading; it is filled during the first frame, so
    // code that needs the weapon must not run earlier.
    EXPECT_FALSE(c->Weapon);
    frames(1);
    EXPECT_EQ(c->Weapon.get(), world().find("Rifle")->get_component<WeaponInventory>());
}

} // namespace
