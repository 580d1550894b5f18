// The live loop's frame-rate cap: pictures held to the cap on any display, the world's fixed
// steps kept to the wall clock whatever the cap.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/frontend/frame_pacer.h"

using namespace outpost;

namespace {

struct Count {
    int drawn = 0;
    int steps = 0;
};

// Ten seconds of a display calling the loop `hz` times a second, each beat off by up to
// `jitter` seconds either way (a fixed pattern, the same each run).
Count ten_seconds(double hz, double jitter, int cap) {
    FramePacer pacer(1.0 / 60.0, 4);
    Count c;
    int beats = static_cast<int>(std::lround(10 * hz));
    for (int i = 0; i <= beats; ++i) {
        double wobble = jitter * std::sin(i * 2.7);
        FramePlan p = pacer.next(i / hz + (i == 0 || i == beats ? 0 : wobble), cap);
        c.drawn += p.draw ? 1 : 0;
        c.steps += p.steps;
        if (!p.draw) {
            EXPECT_EQ(p.steps, 0) << "a step without a picture at beat " << i;
        }
    }
    return c;
}

TEST(FramePacer, PicturesKeepToTheCapAndStepsToTheWallClock) {
    struct Case {
        double hz, jitter;
        int cap;
        int drawn; // in ten seconds, within one
    } cases[] = {
        {60, 0.002, 60, 601},   // the cap at the display's rate: every beat draws
        {60, 0.002, 30, 301},   // every other beat
        {144, 0.0005, 60, 601}, // a fast display held back
        {144, 0.0005, 30, 301},
        {30, 0.002, 60, 301}, // a display slower than the cap: the cap changes nothing
    };
    for (const Case& k : cases) {
        Count c = ten_seconds(k.hz, k.jitter, k.cap);
        EXPECT_NEAR(c.drawn, k.drawn, 1) << k.hz << " Hz, cap " << k.cap;
        // ten seconds of game time however often it was drawn
        EXPECT_NEAR(c.steps, 600, 1) << k.hz << " Hz, cap " << k.cap;
    }
}

TEST(FramePacer, ALongStallSlowsTheGameAndTheBeatStartsAgain) {
    FramePacer pacer(1.0 / 60.0, 4);
    pacer.next(0, 30);
    FramePlan late = pacer.next(2.0, 30); // two seconds lost: four steps, not 120
    EXPECT_TRUE(late.draw);
    EXPECT_EQ(late.steps, 4);
    EXPECT_FALSE(pacer.next(2.0 + 1.0 / 60, 30).draw); // a thirtieth of a second from the stall
    FramePlan next = pacer.next(2.0 + 2.0 / 60, 30);
    EXPECT_TRUE(next.draw);
    EXPECT_EQ(next.steps, 2);
}

} // namespace
