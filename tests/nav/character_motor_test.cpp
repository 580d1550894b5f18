#include "nav_fixture.h"
#include "platform/nav/character_motor.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// A floor, a low step (0.2) and a high one (0.6), and the player standing at `at`.
std::string course(glm::vec3 at, const std::string& motor = "", float capsule_centre = 0.9f) {
    return R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
      {"name": "Low", "position": [3, 0.1, 0], "components": [{"type": "BoxCollider", "size": [2, 0.2, 4]}]},
      {"name": "High", "position": [3, 0.3, 6], "components": [{"type": "BoxCollider", "size": [2, 0.6, 4]}]},
      {"name": "Player", "position": [)" +
           std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) +
           R"(], "components": [
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, )" +
           std::to_string(capsule_centre) + R"(, 0]},
        {"type": "CharacterMotor")" +
           (motor.empty() ? "" : ", " + motor) + "}]}]}";
}

class Motor : public WorldTest {
protected:
    CharacterMotor& motor() { return *world().find("Player")->get_component<CharacterMotor>(); }
    glm::vec3 pos() { return world().find("Player")->transform().position(); }
    // Up against the high step's face at x = 2: at most touching it, never in it.
    void expect_against_high_step() {
        EXPECT_LE(pos().x, 2 - 0.4f + 1e-4f);
        EXPECT_GE(pos().x, 2 - 0.4f - motor().skin - 1e-3f);
    }
    void walk(glm::vec3 v, int n) {
        for (int i = 0; i < n; ++i) motor().step(v, 1.0f / 60);
    }
};

TEST_F(Motor, FallsUnderGravityAndCountsTheDistanceFallen) {
    load(course({0, 3, 0}));
    float most = 0;
    int frames_in_air = 0;
    while (!motor().grounded && frames_in_air < 300) {
        motor().step({0, 0, 0}, 1.0f / 60);
        most = std::max(most, motor().fall_distance);
        ++frames_in_air;
    }
    ASSERT_TRUE(motor().grounded);
    // 3 m at 20 m/s/s takes about 0.55 s.
    EXPECT_NEAR(frames_in_air / 60.0f, std::sqrt(2 * 3 / 20.0f), 0.05f);
    EXPECT_NEAR(most, 3, 0.1f);
    EXPECT_EQ(motor().fall_distance, 0);
    EXPECT_NEAR(pos().y, motor().skin, 1e-3f);
    walk({0, 0, 0}, 30);
    EXPECT_NEAR(pos().y, motor().skin, 1e-3f);
    EXPECT_TRUE(motor().grounded);
}

TEST_F(Motor, ClimbsLowStepsAndIsStoppedByHighOnes) {
    load(course({0, 0, 0}));
    walk({0, 0, 0}, 2);
    walk({3, 0, 0}, 60); // onto the low step
    EXPECT_GT(pos().x, 2.5f);
    EXPECT_NEAR(pos().y, 0.2f + motor().skin, 0.01f);
    EXPECT_TRUE(motor().grounded);
    walk({3, 0, 0}, 60); // off it again, down with the ground
    EXPECT_GT(pos().x, 5.5f);
    EXPECT_NEAR(pos().y, motor().skin, 0.01f);

    world().find("Player")->transform().set_position({0, 0, 6});
    walk({0, 0, 0}, 2);
    walk({3, 0, 0}, 60);
    expect_against_high_step();
    EXPECT_NEAR(pos().y, motor().skin, 0.01f);
}

TEST_F(Motor, SlidesAlongWhatBlocksIt) {
    load(course({0, 0, 6}));
    walk({0, 0, 0}, 2);
    walk({3, 0, 3}, 40); // into the high step's side at an angle
    expect_against_high_step();
    EXPECT_GT(pos().z, 6 + 1.5f);
}

// The feet are where the capsule ends, which need not be the object's origin.
class MotorJump : public Motor, public ::testing::WithParamInterface<float> {};

TEST_P(MotorJump, JumpsFromTheGroundOnly) {
    load(course({0, 0.9f - GetParam(), 0}, "", GetParam())); // standing on the floor
    walk({0, 0, 0}, 2);
    const float start = pos().y;
    ASSERT_TRUE(motor().jump(6));
    EXPECT_TRUE(motor().jumping);
    EXPECT_FALSE(motor().jump(6));
    float top = start;
    int n = 0;
    do {
        motor().step({0, 0, 0}, 1.0f / 60);
        top = std::max(top, pos().y);
        if (pos().y > top - 1e-4f) {
            EXPECT_NEAR(motor().fall_distance, 0, 1e-4f); // rising
        }
    } while (!motor().grounded && ++n < 300);
    EXPECT_NEAR(top - start, 6 * 6 / (2 * 20.0f), 0.1f);
    EXPECT_FALSE(motor().jumping);
    EXPECT_NEAR(n / 60.0f, 2 * 6 / 20.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(CapsuleCentres, MotorJump, ::testing::Values(0.9f, 0.5f));

TEST_F(Motor, StandsOnTheNavigationMeshWhereNoColliderIsFound) {
    // The floor is on a layer the motor does not collide with, but the mesh is built on it.
    load(R"({"objects": [
      {"name": "Floor", "layer": 9, "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [20, 1, 20], "navigation": "Walkable"}]},
      {"name": "Player", "position": [0, 1, 0], "components": [
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "CharacterMotor", "layers": [0]}]}]})");
    ASSERT_TRUE(NavWorld::of(world())->has_mesh());
    walk({0, 0, 0}, 60);
    EXPECT_TRUE(motor().grounded);
    EXPECT_NEAR(pos().y, 0, 0.15f);
    walk({4, 0, 0}, 60);
    EXPECT_TRUE(motor().grounded);
    EXPECT_GT(pos().x, 3.5f);
    // Off the mesh's edge it falls.
    walk({8, 0, 0}, 90);
    EXPECT_FALSE(motor().grounded);
    EXPECT_LT(pos().y, -1);
}

TEST_F(Motor, WithoutACapsuleItSaysSoAndNothingMoves) {
    load(
        R"({"objects": [{"name": "Player", "position": [0, 5, 0], "components": [{"type": "CharacterMotor"}]}]})");
    take_log();
    walk({1, 0, 0}, 10);
    EXPECT_EQ(pos(), glm::vec3(0, 5, 0));
    EXPECT_EQ(take_log(),
              (std::vector<std::string>{
                  "error: CharacterMotor on 'Player': needs a CapsuleCollider on its object"}));
}

} // namespace
