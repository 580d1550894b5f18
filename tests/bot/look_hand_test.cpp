// The bot's thumb on the look control: it learns how far a push turns the view and keeps
// the control's sense, whatever else moves the view.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "bot/LookHand.h"

namespace outpost::bot {
namespace {

// A view that turns `gain` degrees per unit of look, pitch held within +/-80 as kits do.
struct View {
    float gain;
    ViewAngles now{0, 0};
    void push(glm::vec2 look) {
        now.yaw += look.x * gain;
        now.pitch = std::clamp(now.pitch + look.y * gain, -80.0f, 80.0f);
    }
};

int frames_to_reach(LookHand& hand, View& view, ViewAngles goal, int limit = 200) {
    for (int f = 0; f < limit; ++f) {
        hand.observe(view.now, true);
        ViewAngles off = turn_between(view.now, goal);
        if (std::fabs(off.yaw) < 0.2f && std::fabs(off.pitch) < 0.2f) return f;
        view.push(hand.steer(goal, 9));
    }
    return limit;
}

TEST(LookHand, LearnsTheKitsScaleAndReachesItsGoal) {
    for (float gain : {0.2f, 1.0f, 3.0f, 12.0f}) {
        LookHand hand;
        View view{gain};
        EXPECT_LT(frames_to_reach(hand, view, {120, -20}), 60) << gain;
        EXPECT_NEAR(hand.gain().x, gain, gain * 0.1f) << gain;
    }
}

TEST(LookHand, AViewTurnedTheOtherWayTeachesItNothing) {
    LookHand hand;
    View view{2};
    view.now = {0, 70};
    frames_to_reach(hand, view, {0, 70});
    // Recoil or a respawn turns the view hard against a small push. Taken as a reading it
    // would flip the sense, and the hand would drive the view into the pitch limit, where
    // nothing moves and nothing more is learnt.
    hand.observe(view.now, true);
    hand.steer({0, 70.5f}, 9);
    view.now.pitch -= 3;
    EXPECT_LT(frames_to_reach(hand, view, {0, -30}), 60);
    EXPECT_GT(hand.gain().y, 0);
}

} // namespace
} // namespace outpost::bot
