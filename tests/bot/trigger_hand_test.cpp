// The bot's finger on the trigger: a person's burst runs for its rounds, as the HUD counts
// them, or ends early on a dry magazine or a gun that will not fire, and the next waits out
// a rest; the expert only taps.
#include <gtest/gtest.h>

#include "bot/SkillParams.h"
#include "bot/TriggerHand.h"

namespace outpost::bot {
namespace {

SkillParams bursts(int rounds, float pause) {
    SkillParams s;
    s.burst = rounds;
    s.burst_pause = pause;
    return s;
}

TEST(TriggerHand, ABurstHoldsForItsRoundsAndThenRestsForItsPause) {
    TriggerHand hand(bursts(4, 0.5f));
    ASSERT_TRUE(hand.rested(0));
    hand.start_burst(0, 30);
    // The pull that started it took a round, and three more go under the held trigger.
    for (int magazine : {30, 29, 28, 27}) EXPECT_TRUE(hand.in_burst(0.1, magazine)) << magazine;
    EXPECT_FALSE(hand.in_burst(1.0, 26));
    EXPECT_FALSE(hand.rested(1.49));
    EXPECT_TRUE(hand.rested(1.5));
    // Ended is ended: more rounds going do not bring it back.
    EXPECT_FALSE(hand.in_burst(1.6, 25));
}

TEST(TriggerHand, ABurstEndsEarlyOnADryMagazineOrAGunThatDoesNotFire) {
    TriggerHand dry(bursts(6, 0.5f));
    dry.start_burst(0, 3);
    EXPECT_TRUE(dry.in_burst(0.1, 1));
    EXPECT_FALSE(dry.in_burst(0.2, 0));
    EXPECT_TRUE(dry.rested(0.7));

    // A count that never drops (a gun in the middle of a reload, a HUD that lags) lets go
    // after two seconds rather than holding on for ever.
    TriggerHand stuck(bursts(6, 0.5f));
    stuck.start_burst(1, 30);
    EXPECT_TRUE(stuck.in_burst(2.99, 30));
    EXPECT_FALSE(stuck.in_burst(3.0, 30));
    EXPECT_FALSE(stuck.rested(3.49));
}

TEST(TriggerHand, ANewFoeOrLevelDropsTheBurstWithoutARest) {
    TriggerHand hand(bursts(4, 0.5f));
    hand.start_burst(0, 30);
    hand.drop_burst();
    EXPECT_FALSE(hand.in_burst(0.1, 29));
    EXPECT_TRUE(hand.rested(0.1));

    hand.start_burst(1, 30);
    EXPECT_FALSE(hand.in_burst(1.1, 26)); // resting until 1.6
    hand.reset();
    EXPECT_TRUE(hand.rested(1.2));
}

TEST(TriggerHand, TheExpertTapsAndLetsGoEveryThirdFrame) {
    TriggerHand hand(skill_params(BotSkill::expert));
    hand.start_burst(0, 30);
    EXPECT_FALSE(hand.in_burst(0.1, 29));
    EXPECT_TRUE(hand.rested(0.1));
    // A gun that fires once per pull needs the trigger let go now and then.
    int down = 0;
    for (int f = 0; f < 9; ++f) down += hand.pull();
    EXPECT_EQ(down, 6);
}

} // namespace
} // namespace outpost::bot
