#include <gtest/gtest.h>

#include <algorithm>

#include "platform/frontend/frame_pacer.h"

using namespace outpost;

namespace {

// A live loop on a machine where a picture takes `draw` seconds and a step `step_cost`:
// each frame's wall time is what the frame before it did. Returns the game's seconds per
// real second over `seconds` of real time, and the pictures shown.
struct LiveRun {
    double pace = 0;
    long long shown = 0;
    int longest_blank = 0; // frames in a row without a picture
};
LiveRun live(FramePacer& p, double draw, double seconds, double step_cost = 0.001) {
    LiveRun r;
    double wall = 0, elapsed = 1.0 / 60;
    long long first = p.steps();
    int blank = 0;
    while (wall < seconds) {
        FramePacer::Plan plan = p.plan(elapsed);
        elapsed = plan.steps * step_cost + (plan.draw ? draw : 0.0);
        // a frame callback comes no sooner than the display's next refresh
        elapsed = std::max(elapsed, 1.0 / 60);
        wall += elapsed;
        r.shown += plan.draw ? 1 : 0;
        blank = plan.draw ? 0 : blank + 1;
        r.longest_blank = std::max(r.longest_blank, blank);
    }
    r.pace = static_cast<double>(p.steps() - first) * FramePacer::kStep / wall;
    return r;
}

} // namespace

TEST(FramePacer, KeepsTheGameOnRealTimeByLeavingOutPictures) {
    struct Case {
        double draw;
        bool drops; // whether pictures must be left out to keep up
    };
    for (Case c : {Case{1.0 / 60, false}, Case{0.03, false}, Case{0.062, false}, Case{0.124, false},
                   Case{0.2, true}, Case{0.3, true}}) {
        FramePacer p;
        LiveRun r = live(p, c.draw, 60);
        EXPECT_GE(r.pace, 0.97) << c.draw;
        EXPECT_LE(r.pace, 1.001) << c.draw;
        EXPECT_EQ(p.draws_dropped() > 0, c.drops) << c.draw;
        EXPECT_LE(r.longest_blank, FramePacer::kMaxDropsInRow) << c.draw;
        EXPECT_EQ(p.seconds_lost(), 0) << c.draw;
        EXPECT_GT(r.shown, 60 * 2) << c.draw; // the picture still moves
    }
}

TEST(FramePacer, AtTheDisplaysRateEveryFrameIsOneStepAndOnePicture) {
    FramePacer p;
    for (int i = 0; i < 600; ++i) {
        FramePacer::Plan plan = p.plan(1.0 / 60);
        ASSERT_EQ(plan.steps, 1) << i;
        ASSERT_TRUE(plan.draw) << i;
    }
    EXPECT_EQ(p.draws_dropped(), 0);
}

TEST(FramePacer, AStallIsNotCaughtUpWholeAndIsCounted) {
    FramePacer p;
    p.plan(1.0 / 60);
    FramePacer::Plan plan = p.plan(5.0);
    EXPECT_EQ(plan.steps, FramePacer::kMaxSteps);
    EXPECT_FALSE(plan.draw);
    EXPECT_NEAR(p.seconds_lost(), 5.0 - FramePacer::kMaxBehind, 1e-9);
    // what is still owed comes in the next few frames, then one step a frame again
    int steps = 0;
    for (int i = 0; i < 6; ++i) steps += p.plan(0.002).steps;
    EXPECT_EQ(steps,
              static_cast<int>(FramePacer::kMaxBehind / FramePacer::kStep) - FramePacer::kMaxSteps);
    EXPECT_EQ(p.plan(1.0 / 60).steps, 1);
}

TEST(FramePacer, ARestartOwesNothing) {
    FramePacer p;
    p.plan(0.3); // behind
    p.restart();
    FramePacer::Plan plan = p.plan(1.0 / 60);
    EXPECT_EQ(plan.steps, 1);
    EXPECT_TRUE(plan.draw);
    EXPECT_EQ(p.seconds_lost(), 0);
}

TEST(FramePacer, AMachineTooSlowEvenWithoutPicturesLosesTimeAndSaysSo) {
    // each step takes longer than the step itself: nothing can keep up
    FramePacer p;
    LiveRun r = live(p, 0.05, 30, 0.025);
    EXPECT_LT(r.pace, 0.8);
    EXPECT_GT(p.seconds_lost(), 5);
}
