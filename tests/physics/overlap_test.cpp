/*
 * Checks which colliders the physics world reports as touching a volume. Each test starts from the
 * scene built in SetUp, then asks either whether an object with a given tag is inside a collider,
 * or which colliders touch a collider, sphere or box. Lists are compared as sorted names, so the
 * order of finding does not matter.
 */
#include "physics_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class Overlaps : public PhysicsTest {
protected:
    // Guide fills x -1 to 1, y 0 to 2 and z -1 to 1. Crate and Other zone overlap it from the
    // start; Player stands clear at x 5.
    void SetUp() override {
        load(R"({"objects": [
          {"name": "Guide", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "size": [2, 2, 2], "trigger": true}]},
          {"name": "Player", "tag": "Player", "position": [5, 0, 0], "components": [
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}]},
          {"name": "Crate", "layer": 10, "position": [0.5, 0.5, 0.5], "components": [
            {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]},
          {"name": "Other zone", "position": [0, 1, 0.5], "components": [
            {"type": "SphereCollider", "radius": 0.5, "trigger": true}]}
        ]})");
    }
    std::string inside(const std::vector<Collider*>& found) {
        std::vector<std::string> n;
        for (Collider* c : found) n.push_back(c->object().name());
        std::sort(n.begin(), n.end());
        std::string s;
        for (auto& x : n) s += (s.empty() ? "" : ", ") + x;
        return s;
    }
};

TEST_F(Overlaps, ATriggerVolumeTellsWhetherThePlayerIsInside) {
    Collider& guide = col("Guide");
    EXPECT_FALSE(physics().overlaps_tag(guide, "Player"));
    obj("Player").transform().set_position({0.8f, 0, 0}); // its capsule reaches into the volume
    EXPECT_TRUE(physics().overlaps_tag(guide, "Player"));
    EXPECT_FALSE(physics().overlaps_tag(guide, "Enemy"));
    obj("Player").set_active(false);
    EXPECT_FALSE(physics().overlaps_tag(guide, "Player"));
    obj("Player").set_active(true);
    // With radius 0.4 the capsule now starts at x 1.2, 0.2 clear of Guide's face at 1.
    obj("Player").transform().set_position({1.6f, 0, 0});
    EXPECT_FALSE(physics().overlaps_tag(guide, "Player"));
}

TEST_F(Overlaps, ListWhatTouchesAShapeOnTheMaskLeavingTriggersOutUnlessAsked) {
    std::vector<Collider*> found;
    physics().overlap(col("Guide"), found);
    EXPECT_EQ(inside(found), "Crate");
    // The vector is reused, so a call must replace what it held. Guide is a trigger too, yet is
    // not listed as touching itself.
    physics().overlap(col("Guide"), found, {.hit_triggers = true});
    EXPECT_EQ(inside(found), "Crate, Other zone");
    physics().overlap(col("Guide"), found, {.layers = LayerMask::of({0})});
    EXPECT_EQ(inside(found), "");
    // Crate's nearest corner is about 2.28 away and Player's surface 1.6: radius 2.4 reaches both,
    // 1.8 only Player.
    physics().overlap_sphere({3, 1, 0}, 2.4f, found);
    EXPECT_EQ(inside(found), "Crate, Player");
    physics().overlap_sphere({3, 1, 0}, 1.8f, found);
    EXPECT_EQ(inside(found), "Player");
    // This box lies wholly within Crate; being contained counts as touching.
    physics().overlap_box({0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f}, glm::quat(1, 0, 0, 0), found);
    EXPECT_EQ(inside(found), "Crate");
    physics().overlap_box({0.5f, 3, 0.5f}, {0.1f, 0.1f, 0.1f}, glm::quat(1, 0, 0, 0), found);
    EXPECT_EQ(inside(found), "");
}

} // namespace
