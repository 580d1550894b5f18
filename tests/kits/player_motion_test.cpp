// The player rig walking, sprinting, crouching, jumping, falling and leaning, driven through
// the world's input the way the console, the bot and the window drive it.
#include "camera/CameraControl.h"
#include "kit_fixture.h"
#include "kits/fps/PlayerInput.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

using PlayerMotion = KitTest;

TEST_F(PlayerMotion, WalksWhereTheViewLooksAtTheSpeedOfItsGait) {
    struct Case {
        const char* gait;
        Control extra;
        float speed;
    } cases[] = {{"walking", Control::Count, 4}, {"sprinting", Control::Sprint, 6.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gait);
        arena();
        frames(5);
        if (c.extra != Control::Count) hold(c.extra, 1);
        hold(Control::Move, 0, 1);
        frames(2); // under way
        glm::vec3 from = pos();
        frames(60);
        EXPECT_NEAR(pos().z - from.z, c.speed, 0.05f);
        EXPECT_NEAR(pos().x, 0, 1e-3f);
        EXPECT_TRUE(motor->isMoving);
        EXPECT_EQ(motor->isSprinting, c.extra == Control::Sprint);
        world().input().clear();
        frames(2);
        EXPECT_FALSE(motor->isMoving);
    }

    // A quarter turn of the view to the right sends forward along +x.
    arena();
    hold(Control::Look, 45, 0); // 2 degrees a look unit
    frames(1);
    release(Control::Look);
    EXPECT_NEAR(look->yawAngle, 90, 1e-3f);
    hold(Control::Move, 0, 1);
    frames(31);
    EXPECT_NEAR(pos().x, 2, 0.1f);
    EXPECT_NEAR(pos().z, 0, 1e-2f);
    EXPECT_NEAR(player->transform().right().z, -1, 1e-3f); // the body faces the view
}

TEST_F(PlayerMotion, StrafingSetsTheStrafeInputAndSprintNeedsForwardMotion) {
    arena();
    hold(Control::Sprint, 1);
    hold(Control::Move, -1, 0);
    frames(10);
    EXPECT_EQ(motor->strafeInput, -1.0f);
    EXPECT_FALSE(motor->isSprinting);
    EXPECT_LT(pos().x, -0.5f);
}

TEST_F(PlayerMotion, CrouchAndProneLowerBodyEyesAndSpeedAndStandingNeedsHeadroom) {
    arena({0, 0, 0}, R"({"name": "Roof", "position": [0, 1.6, 6], "components": [
        {"type": "BoxCollider", "size": [4, 0.2, 4]}]})");
    frames(2);
    auto& capsule = *motor->bodyCapsule.get();
    tap(Control::Crouch);
    EXPECT_TRUE(motor->isCrouching);
    EXPECT_FLOAT_EQ(capsule.height, 1.2f);
    frames(30);
    EXPECT_FLOAT_EQ(motor->eyeHeight, 1.0f);
    auto* rig = world().main_camera()->get_component<CameraControl>();
    EXPECT_NEAR(rig->dampOriginY, 1.0f, 1e-4f); // the head bob puts the eyes there

    // Crouched, at 2 m/s, in under the low roof (its underside at 1.5 m).
    hold(Control::Move, 0, 1);
    frames(180);
    release(Control::Move);
    EXPECT_NEAR(pos().z, 6, 0.2f);
    tap(Control::Crouch); // no room to stand
    EXPECT_TRUE(motor->isCrouching);
    EXPECT_FLOAT_EQ(capsule.height, 1.2f);
    tap(Control::Prone);
    EXPECT_TRUE(motor->isProne);
    EXPECT_FALSE(motor->isCrouching);
    EXPECT_FLOAT_EQ(capsule.height, 0.8f);

    // Prone, out from under the roof at 0.8 m/s, then up: a jump raises a stance first.
    hold(Control::Move, 0, -1);
    frames(300);
    release(Control::Move);
    EXPECT_NEAR(pos().z, 2, 0.1f);
    tap(Control::Jump);
    EXPECT_TRUE(motor->isCrouching);
    tap(Control::Jump);
    EXPECT_FALSE(motor->isCrouching || motor->isProne);
    EXPECT_FLOAT_EQ(capsule.height, 1.8f);
    EXPECT_FALSE(motor->isJumping);
}

TEST_F(PlayerMotion, JumpsAndLands) {
    arena();
    frames(5);
    float ground = pos().y;
    hold(Control::Jump, 1);
    frames(1);
    release(Control::Jump);
    EXPECT_TRUE(motor->isJumping);
    float top = pos().y - ground;
    int n = 1;
    while (motor->isJumping && n++ < 120) {
        frames(1);
        top = std::max(top, pos().y - ground);
    }
    // 6 m/s up against 20 m/s/s: 0.9 m high (a little less in steps of 1/60 s), 0.6 s in
    // the air.
    EXPECT_NEAR(top, 0.875f, 0.04f);
    EXPECT_NEAR(n / 60.0f, 0.6f, 0.05f);
    EXPECT_NEAR(pos().y, ground, 1e-3f);
    EXPECT_TRUE(motor->grounded);
    EXPECT_LT(motor->fallDistance, 1.25f);
}

TEST_F(PlayerMotion, WalkingOffAnEdgeFallsAndLands) {
    arena({-10, 3, 0}); // on the block
    frames(5);
    EXPECT_TRUE(motor->grounded);
    hold(Control::Move, 0, 1);
    float most = 0;
    bool fell = false;
    for (int i = 0; i < 120 && !(fell && motor->grounded); ++i) {
        frames(1);
        most = std::max(most, motor->fallDistance);
        fell = fell || !motor->grounded;
    }
    EXPECT_TRUE(fell);
    EXPECT_FALSE(motor->isJumping); // a fall is no jump
    EXPECT_GT(most, 2.5f);          // well past the 1.25 m that count as on the ground
    EXPECT_TRUE(motor->grounded);
    EXPECT_EQ(motor->fallDistance, 0.0f);
    EXPECT_NEAR(pos().y, 0, 0.05f);
}

TEST_F(PlayerMotion, LeaningMovesTheLeanPointOutAtHeadHeightUntilAWallStopsIt) {
    arena({0, 0, 0}, R"({"name": "Wall", "position": [-0.7, 1.5, 0], "components": [
        {"type": "BoxCollider", "size": [0.2, 3, 4]}]})");
    SceneObject* lean = motor->leanPoint.get();
    ASSERT_NE(lean, nullptr);
    hold(Control::Lean, 1);
    frames(30); // 4 per second: full lean after 0.25 s
    EXPECT_FLOAT_EQ(motor->leanAmount, 1);
    EXPECT_FLOAT_EQ(motor->leanOffset, 0.5f);
    glm::vec3 head = lean->transform().position();
    EXPECT_NEAR(head.x, 0.5f, 1e-4f);
    EXPECT_NEAR(head.y - pos().y, 1.6f, 1e-4f);
    // To the left a wall 0.6 m off leaves the head (0.2 m round) 0.4 m, less the gap kept.
    hold(Control::Lean, -1);
    frames(60);
    EXPECT_FLOAT_EQ(motor->leanAmount, -1);
    EXPECT_NEAR(motor->leanOffset, -0.38f, 0.01f);
    EXPECT_NEAR(lean->transform().position().x, motor->leanOffset, 1e-4f);
    release(Control::Lean);
    frames(30);
    EXPECT_EQ(motor->leanOffset, 0.0f);
}

TEST_F(PlayerMotion, ADeadPlayerNeitherMovesNorTurns) {
    arena();
    frames(2);
    character->TakeDamage(100);
    EXPECT_TRUE(character->dead);
    hold(Control::Move, 0, 1);
    hold(Control::Look, 10, 0);
    frames(30);
    EXPECT_NEAR(pos().z, 0, 1e-4f);
    EXPECT_EQ(look->yawAngle, 0.0f);
    EXPECT_FALSE(player->get_component<PlayerInput>()->enabled());
}

} // namespace
