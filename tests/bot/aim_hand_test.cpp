// Where a person's hand puts the sights: the first aim at a foe lands off and settles to a
// small wander, and a runner is trailed by the skill's lag. The expert aims true.
#include <algorithm>

#include <gtest/gtest.h>

#include "bot/AimHand.h"
#include "platform/math/vector_angle.h"

namespace outpost::bot {
namespace {

constexpr float kFrame = 1.0f / 60;
const glm::vec3 kEye{0, 1.6f, 0};

TEST(AimHand, TheFirstAimLandsOffAndSettlesToAWander) {
    const SkillParams& average = skill_params(BotSkill::average);
    for (uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        AimHand hand(seed, average);
        glm::vec3 foe{2, 1.6f, 14};
        auto off = [&](glm::vec3 aimed) { return angle_between(aimed - kEye, foe - kEye); };
        glm::vec3 aimed = hand.aimed_at(0, kFrame, kEye, foe, true, false);
        EXPECT_NEAR(off(aimed), average.aim_error, 0.3f);
        EXPECT_NEAR(glm::distance(aimed, kEye), glm::distance(foe, kEye), 1e-3f);
        // Until the bot has taken in the foe the error stands.
        for (int f = 1; f < 20; ++f)
            aimed = hand.aimed_at(f * kFrame, kFrame, kEye, foe, false, false);
        EXPECT_NEAR(off(aimed), average.aim_error, 0.3f);
        // Settling: after four settle times the first error is gone, and what is left
        // wanders within the skill's wobble without standing still on the foe.
        float widest = 0;
        for (int f = 20; f < 20 + 600; ++f) {
            aimed = hand.aimed_at(f * kFrame, kFrame, kEye, foe, false, true);
            if (f * kFrame > 20 * kFrame + 4 * average.aim_settle) {
                EXPECT_LT(off(aimed), average.aim_wobble + 0.1f) << f;
                widest = std::max(widest, off(aimed));
            }
        }
        EXPECT_GT(widest, average.aim_wobble * 0.3f);
    }
}

TEST(AimHand, ARunnerIsTrailedByTheSkillsLag) {
    const SkillParams& average = skill_params(BotSkill::average);
    AimHand hand(7, average);
    constexpr float kSpeed = 5; // metres a second across the view
    glm::vec3 foe{-5, 1.6f, 14};
    hand.aimed_at(0, kFrame, kEye, foe, true, true);
    glm::vec3 aimed{0.0f};
    for (int f = 1; f <= 120; ++f) {
        foe.x += kSpeed * kFrame;
        aimed = hand.aimed_at(f * kFrame, kFrame, kEye, foe, false, true);
    }
    // Speed times the lag behind, less the frame that the frame-by-frame catch-up makes up,
    // give or take the wobble's span at that range.
    EXPECT_NEAR(foe.x - aimed.x, kSpeed * (average.tracking_lag - kFrame), 0.2f);
}

TEST(AimHand, TheExpertAimsTrue) {
    AimHand hand(1, skill_params(BotSkill::expert));
    glm::vec3 foe{3, 1.7f, 14};
    EXPECT_EQ(hand.aimed_at(0, kFrame, kEye, foe, true, false), foe);
    foe.x += 1;
    EXPECT_EQ(hand.aimed_at(kFrame, kFrame, kEye, foe, false, true), foe);
}

} // namespace
} // namespace outpost::bot
