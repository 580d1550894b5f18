#include "physics_fixture.h"
#include "platform/nav/character_motor.h"
#include "platform/physics/capsule_collider.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// An agent (capsule and a head hit box) between the player and a wall.
class CollisionSwitch : public PhysicsTest {
protected:
    void SetUp() override {
        load(R"({"objects": [
          {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
          {"name": "Player", "tag": "Player", "components": [
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "CharacterMotor"}]},
          {"name": "Agent", "layer": 13, "position": [0, 0, 4], "components": [
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}],
           "children": [{"name": "Head", "position": [0, 2.1, 0], "components": [
            {"type": "SphereCollider", "radius": 0.15}]}]},
          {"name": "Wall", "position": [0, 1, 8], "components": [{"type": "BoxCollider", "size": [4, 2, 1]}]}
        ]})");
    }
    CapsuleCollider& player() { return col<CapsuleCollider>("Player"); }
    CapsuleCollider& agent() { return col<CapsuleCollider>("Agent"); }
    // What a sweep of the player's capsule toward +z meets first.
    std::string player_sweep(float y = 0) {
        glm::vec3 b, t;
        float r;
        player().world_segment(b, t, r);
        CastHit hit;
        QueryFilter f{.source = &player()};
        if (!physics().capsule_cast(b + glm::vec3(0, y, 0), t + glm::vec3(0, y, 0), r, {0, 0, 1},
                                    20, hit, f))
            return "none";
        return hit.object->name();
    }
};

TEST_F(CollisionSwitch, ThePairIgnoresEachOtherInQueriesFromEitherOfThem) {
    EXPECT_EQ(player_sweep(), "Agent");
    physics().ignore_collision(agent(), player());
    EXPECT_TRUE(agent().ignores(player()));
    EXPECT_TRUE(player().ignores(agent()));
    EXPECT_EQ(player_sweep(), "Wall");
    // Only the pair: the agent's head box still meets the player's capsule.
    EXPECT_EQ(player_sweep(0.5f), "Head");
    CastHit hit;
    EXPECT_FALSE(
        physics().sphere_cast({0, 0.9f, 5}, 0.3f, {0, 0, -1}, 10, hit, {.source = &agent()}));
    // Plain casts start from no collider: a sight line still meets the player's body.
    ASSERT_TRUE(physics().ray_cast({0, 0.9f, -3}, {0, 0, 1}, 20, hit));
    EXPECT_EQ(hit.object->name(), "Player");
    physics().ignore_collision(player(), agent(), false);
    EXPECT_EQ(player_sweep(), "Agent");
}

TEST_F(CollisionSwitch, CharacterMotionPassesThroughOnlyTheSwitchedOffCollider) {
    auto* motor = obj("Player").get_component<CharacterMotor>();
    for (int i = 0; i < 120; ++i) motor->step({0, 0, 3}, 1.0f / 60);
    EXPECT_NEAR(obj("Player").transform().position().z, 4 - 0.8f - motor->skin, 0.01f);

    obj("Player").transform().set_position({0, 0, 0});
    physics().ignore_collision(agent(), player());
    for (int i = 0; i < 240; ++i) motor->step({0, 0, 3}, 1.0f / 60);
    // Through the agent, up to the wall (its near face at z = 7.5).
    EXPECT_NEAR(obj("Player").transform().position().z, 7.5f - 0.4f - motor->skin, 0.01f);
    EXPECT_TRUE(motor->grounded);
}

TEST_F(CollisionSwitch, IsForgottenWhenEitherColliderGoes) {
    physics().ignore_collision(agent(), player());
    physics().ignore_collision(col("Head"), player());
    world().destroy(&obj("Player"));
    // The agent's side no longer names the player; both go without touching freed memory.
    world().destroy(&obj("Agent"));
    EXPECT_EQ(physics().collider_count(), 2u);
}

} // namespace
