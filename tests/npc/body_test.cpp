// The model child's yaw and the footsteps, the two sequences that run for the agent's life.
#include "npc_fixture.h"

#include "platform/math/euler.h"
#include "platform/physics/box_collider.h"

namespace outpost::testing {
namespace {

using BodyTest = NpcTest;

TEST_F(BodyTest, ModelTurnsNinetyDegreesInHalfASecond) {
    load_fight(agent_entry("A", {0, 1, 0}, R"("objectWithAnims": "model", "movingYaw": 90)", 0, "",
                           R"({"name": "Model", "id": "model"})"),
               {{20, 1, 20}});
    AI& a = ai("A");
    Transform& model = world().find("Model")->transform();
    run(1);
    EXPECT_EQ(a.yawAmt, 0);
    // Walking off: the step interval turns positive at once.
    a.speedAmt = a.walkSpeed;
    a.TravelToPoint({0, 1, -20});
    a.startPosition = {0, 1, -20};
    ASSERT_GT(a.stepInterval, 0);
    step(15);
    EXPECT_NEAR(a.yawAmt, 45, 0.01f);
    step(15);
    EXPECT_FLOAT_EQ(a.yawAmt, 90);
    EXPECT_NEAR(quat_to_euler(model.local_rotation()).y, 90, 0.01f);
    step(10);
    EXPECT_FLOAT_EQ(a.yawAmt, 90);
}

TEST_F(BodyTest, NoModelChildNoYaw) {
    load_fight(agent_entry("A", {0, 1, 0}, R"("movingYaw": 90)"), {{20, 1, 20}});
    AI& a = ai("A");
    a.speedAmt = a.walkSpeed;
    a.TravelToPoint({0, 1, -20});
    run(1);
    EXPECT_EQ(a.yawAmt, 0);
}

TEST_F(BodyTest, OneFootstepASecondWhileWalkingNoneStanding) {
    clip("step1", 0.2f);
    clip("step2", 0.2f);
    load_fight(
        agent_entry("A", {0, 1, -20}, R"("footSteps": ["step1", "step2"], "footStepVol": 0.4)"),
        {{20, 1, 20}});
    AI& a = ai("A");
    run(1);
    a.startPosition = {0, 1, 25}; // a long walk home
    run_until(now() + 0.31);      // the guard's next pass sets off
    ASSERT_EQ(a.stepInterval, a.walkStepTime);
    std::vector<float> at;
    for (int i = 0; i < 5 * 60; ++i) {
        step();
        for (int n = new_one_shots(*a.footstepsFx); n > 0; --n) at.push_back(now());
    }
    ASSERT_GE(at.size(), 5u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 1, 1.5 * kDt);
    int steps;
    EXPECT_EQ(a.footstepsFx->volume, 0.4f);
    EXPECT_EQ(a.footstepsFx->pitch, 1);

    a.startPosition = pos("A");
    run(1.5); // wait for the step in flight
    steps = 0;
    for (int i = 0; i < 3 * 60; ++i) {
        step();
        steps += new_one_shots(*a.footstepsFx);
    }
    EXPECT_EQ(a.stepInterval, -1);
    EXPECT_EQ(steps, 0);
}

// The step sound is the footstep's variant for the material of the collider under the feet:
// the floor, then a deck laid over it; a material with no clip of its own, or none, keeps the
// footstep itself.
TEST_F(BodyTest, FootstepsSoundOfTheColliderUnderTheFeet) {
    AudioClipRef plain = clip("step", 0.2f);
    AudioClipRef sand = clip("step_sand", 0.2f);
    AudioClipRef wood = clip("step_wood", 0.2f);
    load_fight(agent_entry("A", {0, 1, -20}, R"("footSteps": ["step"])") + R"(,
        {"name": "Deck", "position": [200, 0, 0], "components": [
          {"type": "BoxCollider", "size": [4, 0.1, 60], "material": "wood"}]})",
               {{20, 1, 20}});
    AI& a = ai("A");
    auto& floor = *world().find("Floor")->get_component<BoxCollider>();
    run(1);
    a.startPosition = {0, 1, 25};
    run_until(now() + 0.31);
    ASSERT_GT(a.stepInterval, 0);
    auto next_step = [&]() -> const AudioClip* {
        for (int i = 0; i < 2 * 60; ++i) {
            step();
            if (new_one_shots(*a.footstepsFx) > 0) return a.footstepsFx->one_shots().back().clip;
        }
        return nullptr;
    };
    struct Case {
        const char* material;
        const AudioClip* heard;
    } cases[] = {{"", plain.get()}, {"sand", sand.get()}, {"glass", plain.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        floor.material = c.material;
        EXPECT_EQ(next_step(), c.heard);
        EXPECT_EQ(a.footstepsFx->clip.get(), plain.get()); // the source keeps the footstep it drew
    }
    // Something else lying over the floor is what the feet stand on.
    glm::vec3 at = pos("A");
    world().find("Deck")->transform().set_position({at.x, 0.05f, at.z});
    EXPECT_EQ(next_step(), wood.get());
}

} // namespace
} // namespace outpost::testing
