#include <gtest/gtest.h>

#include <cmath>

#include "platform/frontend/render_scale.h"

using namespace outpost;

namespace {
void frames(RenderScale& s, int n, double seconds) {
    for (int i = 0; i < n; ++i) s.frame_shown(seconds);
}
const glm::ivec2 kPhone{2532, 1170};
} // namespace

TEST(RenderScale, FixedStaysWhateverTheFramesAndIsClamped) {
    RenderScale s;
    EXPECT_FALSE(s.automatic());
    EXPECT_EQ(s.value(kPhone), 1.0f); // the default draws at the window's resolution
    EXPECT_EQ(s.view_size(kPhone), kPhone);
    s.set_fixed(0.5f);
    frames(s, 600, 0.1);
    EXPECT_EQ(s.value(kPhone), 0.5f);
    EXPECT_EQ(s.view_size(kPhone), glm::ivec2(1266, 585));
    for (auto [in, out] : {std::pair{0.01f, RenderScale::kLowest}, std::pair{3.0f, 1.0f},
                           std::pair{NAN, 1.0f}, std::pair{-1.0f, RenderScale::kLowest}}) {
        s.set_fixed(in);
        EXPECT_EQ(s.value(kPhone), out) << in;
    }
    EXPECT_EQ(s.steps_down() + s.steps_up(), 0);
    EXPECT_EQ(s.view_size({1, 1}), glm::ivec2(1, 1));
}

TEST(RenderScale, AutomaticStepsDownWhileFramesAreLateAndStopsAtItsLowest) {
    RenderScale s;
    s.set_automatic(0.5f, 0.3f);
    EXPECT_EQ(s.value(kPhone), 0.5f); // starts at its highest
    frames(s, 29, 0.05);
    EXPECT_EQ(s.value(kPhone), 0.5f); // a window of frames is judged whole
    frames(s, 1, 0.05);
    EXPECT_LT(s.value(kPhone), 0.5f);
    EXPECT_EQ(s.steps_down(), 1);
    frames(s, 30 * 20, 0.05);
    EXPECT_EQ(s.value(kPhone), 0.3f);
    EXPECT_EQ(s.lowest_seen(), 0.3f);
    EXPECT_EQ(s.highest_seen(), 0.5f);
    // a few late frames in a window (under a tenth) are not enough
    RenderScale t;
    t.set_automatic(1);
    for (int w = 0; w < 10; ++w) {
        frames(t, 27, 1.0 / 60);
        frames(t, 3, 0.05);
    }
    EXPECT_EQ(t.value(kPhone), 1.0f);
}

TEST(RenderScale, AutomaticStepsBackUpOnlyAfterLongFastRunsAndWaitsLongerWhenItHadToTakeOneBack) {
    RenderScale s;
    s.set_automatic(1, 0.25f);
    frames(s, 30 * 4, 0.05); // four late windows: four steps down
    float low = s.value(kPhone);
    EXPECT_EQ(s.steps_down(), 4);
    frames(s, 30 * 3, 1.0 / 60);
    EXPECT_EQ(s.value(kPhone), low); // three fast windows are not yet enough
    frames(s, 30, 1.0 / 60);
    float up = s.value(kPhone);
    EXPECT_GT(up, low);
    // that step was too far: frames are late again at once, and it is taken back
    frames(s, 30, 0.05);
    EXPECT_LT(s.value(kPhone), up);
    // now the next step up waits twice as long
    float back = s.value(kPhone);
    frames(s, 30 * 7, 1.0 / 60);
    EXPECT_EQ(s.value(kPhone), back);
    frames(s, 30, 1.0 / 60);
    EXPECT_GT(s.value(kPhone), back);
    // given time it climbs to its highest and no further
    frames(s, 30 * 400, 1.0 / 60);
    EXPECT_EQ(s.value(kPhone), 1.0f);
}

TEST(RenderScale, ADisplaysFramesAtThirtyAreOnTimeAndMostlySixtyIsRoomToSpare) {
    RenderScale s;
    s.set_automatic(1, 0.25f);
    frames(s, 30 * 4, 0.05);
    float low = s.value(kPhone);
    frames(s, 30 * 40, 1.0 / 30); // a steady 30 a second: holds, neither down nor up
    EXPECT_EQ(s.value(kPhone), low);
    // at 60 with a fifth of the frames a display frame late: room to spare, and it climbs
    for (int w = 0; w < 8; ++w) {
        frames(s, 24, 1.0 / 60);
        frames(s, 6, 1.0 / 30);
    }
    EXPECT_GT(s.value(kPhone), low);
}

TEST(RenderScale, PausesAreNotFramesAndTheBudgetCapsBigWindows) {
    RenderScale s;
    s.set_automatic(1, 0.25f, 1.0e6);
    frames(s, 300, 2.0); // a hidden page's gaps
    EXPECT_EQ(s.steps_down(), 0);
    // a small window is under the budget; a big one is drawn with about a million pixels
    EXPECT_EQ(s.value({844, 390}), 1.0f);
    glm::ivec2 v = s.view_size(kPhone);
    EXPECT_NEAR(static_cast<double>(v.x) * v.y, 1.0e6, 0.01e6);
    EXPECT_NEAR(static_cast<double>(v.x) / v.y, 2532.0 / 1170, 0.01);
}
