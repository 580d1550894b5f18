// Soldiers against the player: they come over the navigation mesh, stop within range, fire
// while they can see the player, and their bullets bring the player's health to 0.
#include "kit_fixture.h"
#include "kits/soldier/SoldierBullet.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/box_collider.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// Both helpers find the soldier by name on each call, so no pointer is kept past an arena being
// loaded again or an object being destroyed.
class SoldierFight : public KitTest {
protected:
    SoldierBrain* brain(const char* name = "Soldier") {
        return world().find(name)->get_component<SoldierBrain>();
    }
    // Measured flat on x and z, so a difference in height between the two does not count towards
    // the range.
    float distance_to_player(const char* name = "Soldier") {
        glm::vec3 d = world().find(name)->transform().position() - pos();
        return glm::length(glm::vec2(d.x, d.z));
    }
};

TEST_F(SoldierFight, ComesAtThePlayerStopsWithinRangeAndFires) {
    arena({0, 0, -15},
          soldier_at("Soldier", {2, 0, 15}, R"({"SoldierBrain": {"attackRange": 10}})"));
    // The player has to outlive the shots, since a soldier stops attacking once the player is
    // dead.
    character->invulnerable = true;
    frames(1);
    EXPECT_FALSE(brain()->attacking);
    run_seconds(3);
    // They start about 30 m apart (2 across, 30 along). Three seconds at 3 m/s cover 9 m and leave
    // about 21, so a short delay in setting off still passes.
    EXPECT_LT(distance_to_player(), 22); // on its way at 3 m/s
    EXPECT_EQ(brain()->shotsFired, 0);
    run_seconds(7);
    EXPECT_TRUE(brain()->attacking);
    EXPECT_LE(distance_to_player(), 10.5f);
    EXPECT_GT(distance_to_player(), 8.5f); // it stopped near the edge of its range
    EXPECT_GT(brain()->shotsFired, 2);
    // Facing the player.
    glm::vec3 ahead = world().find("Soldier")->transform().forward();
    glm::vec3 to = glm::normalize(pos() - world().find("Soldier")->transform().position());
    // A cosine of 0.97 allows about 14 degrees off the line to the player. The direction is
    // normalised again after its height is dropped, because the flat part alone is shorter than 1.
    EXPECT_GT(glm::dot(glm::vec2(ahead.x, ahead.z), glm::normalize(glm::vec2(to.x, to.z))), 0.97f);
}

TEST_F(SoldierFight, BulletsBringThePlayersHealthToZeroAndTheShootingStops) {
    arena({0, 0, 0},
          soldier_at("Soldier", {0, 0, 8},
                     R"({"SoldierBrain": {"accuracy": 1, "fireRate": 4, "bulletDamage": 10}})"));
    GuiManager* gui = GuiManager::instance.get();
    ASSERT_NE(gui, nullptr);
    float last = 100;
    int drops = 0;
    // The 600 frames only bound the loop if the health never reaches 0. Drops are counted by
    // frame, so two bullets landing in the same frame would count as one.
    for (int i = 0; i < 60 * 10 && gui->PlayerHealth > 0; ++i) {
        frames(1);
        if (gui->PlayerHealth < last) ++drops;
        last = gui->PlayerHealth;
    }
    EXPECT_EQ(gui->PlayerHealth, 0.0f);
    EXPECT_EQ(drops, 10); // ten bullets of 10
    EXPECT_TRUE(character->dead);
    int fired = brain()->shotsFired;
    run_seconds(2);
    EXPECT_EQ(brain()->shotsFired, fired);
    EXPECT_FALSE(brain()->attacking);
}

TEST_F(SoldierFight, CoverBetweenThemHoldsTheFireUntilItIsGone) {
    // Speed 0 keeps the soldier from walking round the cover. The box stands on the floor, 3 m
    // high and 6 m wide, halfway between the two, and so blocks the line at eye height.
    arena({0, 0, 0}, soldier_at("Soldier", {0, 0, 12}, R"({"SoldierBrain": {"speed": 0}})") +
                         R"(, {"name": "Cover", "position": [0, 1.5, 6], "components": [
                               {"type": "BoxCollider", "size": [6, 3, 1]}]})");
    character->invulnerable = true;
    run_seconds(3);
    EXPECT_FALSE(brain()->seesTarget);
    EXPECT_EQ(brain()->shotsFired, 0);
    world().destroy(world().find("Cover"));
    run_seconds(1.5);
    EXPECT_TRUE(brain()->seesTarget);
    EXPECT_GT(brain()->shotsFired, 0);
}

TEST_F(SoldierFight, ABulletKnowsThePlayerOnlyWhenFiredWhileThePlayerIsAlive) {
    for (float health_shown : {100.0f, 0.0f}) {
        SCOPED_TRACE(health_shown);
        arena();
        frames(1);
        // Set after the first frame and right before the launch, because the player writes its own
        // health here again each frame. The character itself keeps its 100 points in both cases.
        GuiManager::instance->PlayerHealth = health_shown;
        SceneObject* o = world().create_object("Bullet");
        auto* bullet = o->add_component<SoldierBullet>();
        bullet->damage = 15;
        bullet->launch({0, 1, 10}, {0, 0, -1});
        frames(1); // its first frame, and the player publishes its health again
        EXPECT_EQ(bullet->player.get(), health_shown > 0 ? player : nullptr);
        frames(30);
        EXPECT_FALSE(o->active_self()); // spent on the player's body
        // A bullet that knew the player takes 15 from 100 and leaves 85. The other is spent on the
        // same body but takes nothing.
        EXPECT_EQ(character->hitPoints, health_shown > 0 ? 85 : 100);
    }
}

} // namespace
