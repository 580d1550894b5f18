#include <gtest/gtest.h>

#include "platform/frontend/frame_stats.h"

using namespace outpost;

TEST(FrameStats, QuantilesAndLateShareOfIntervals) {
    FrameStats s;
    EXPECT_EQ(s.quantile_ms(0.5), 0);
    EXPECT_EQ(s.share_over(33.4), 0);
    // 80 frames at 60 a second, 15 at 30 and 5 at 20
    for (int i = 0; i < 80; ++i) s.add(1.0 / 60);
    for (int i = 0; i < 15; ++i) s.add(1.0 / 30);
    for (int i = 0; i < 5; ++i) s.add(0.05);
    EXPECT_EQ(s.count(), 100);
    EXPECT_NEAR(s.quantile_ms(0.5), 16.7, 0.5);
    EXPECT_NEAR(s.quantile_ms(0.9), 33.3, 0.5);
    EXPECT_NEAR(s.quantile_ms(0.99), 50, 0.5);
    EXPECT_DOUBLE_EQ(s.share_over(33.4), 0.05);
    EXPECT_DOUBLE_EQ(s.share_over(20), 0.20);
    // a stall of seconds is kept in the last bin, not lost
    s.add(3.0);
    EXPECT_EQ(s.count(), 101);
    EXPECT_GE(s.quantile_ms(1.0), 999);
}
