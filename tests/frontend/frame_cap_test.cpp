// The live loop's frame-rate cap with its pacer, as LiveGame runs them: pictures held to the
// cap on any display, the world's fixed steps kept to the wall clock whatever the cap.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/frontend/frame_cap.h"
#include "platform/frontend/frame_pacer.h"

using namespace outpost;

namespace {

struct Count {
    int drawn = 0;
    long long steps = 0;
};

// Ten seconds of a display calling the loop `hz` times a second, each beat off by up to
// `jitter` seconds either way (a fixed pattern, the same each run).
Count ten_seconds(double hz, double jitter, int cap) {
    FrameCap frame_cap;
    FramePacer pacer;
    Count c;
    int beats = static_cast<int>(std::lround(10 * hz));
    double last = 0;
    for (int i = 0; i <= beats; ++i) {
        double now = i / hz + (i == 0 || i == beats ? 0 : jitter * std::sin(i * 2.7));
        if (!frame_cap.due(now, cap)) continue; // as LiveGame: the time waits for the next
        FramePacer::Plan p = pacer.plan(now - last);
        last = now;
        c.drawn += p.draw ? 1 : 0;
    }
    c.steps = pacer.steps();
    return c;
}

TEST(FrameCap, PicturesKeepToTheCapAndStepsToTheWallClock) {
    struct Case {
        double hz, jitter;
        int cap;
        int drawn; // in ten seconds, within two
    } cases[] = {
        {60, 0.002, 60, 601},   // the cap at the display's rate: every beat draws
        {60, 0.002, 30, 301},   // every other beat
        {144, 0.0005, 60, 601}, // a fast display held back
        {144, 0.0005, 30, 301},
        {30, 0.002, 60, 301}, // a display slower than the cap: the cap changes nothing
    };
    for (const Case& k : cases) {
        Count c = ten_seconds(k.hz, k.jitter, k.cap);
        EXPECT_NEAR(c.drawn, k.drawn, 2) << k.hz << " Hz, cap " << k.cap;
        // ten seconds of game time however often it was drawn
        EXPECT_NEAR(c.steps, 600, 1) << k.hz << " Hz, cap " << k.cap;
    }
}

TEST(FrameCap, APictureLateByMoreThanAFrameStartsTheBeatAgain) {
    FrameCap cap;
    EXPECT_TRUE(cap.due(0, 30));
    EXPECT_FALSE(cap.due(1.0 / 60, 30));
    EXPECT_TRUE(cap.due(2.0, 30));             // a stall: due at once
    EXPECT_FALSE(cap.due(2.0 + 1.0 / 60, 30)); // and the next a thirtieth after it
    EXPECT_TRUE(cap.due(2.0 + 2.0 / 60, 30));
    cap.restart();
    EXPECT_TRUE(cap.due(2.0 + 2.5 / 60, 30)); // after a wait, whenever it comes
}

} // namespace
