/*
 * Runs CameraControl::ClampAngle over a table of angles and limits, telling apart the wrap by full
 * turns from the clamp that follows.
 */
#include <gtest/gtest.h>

#include "camera/CameraControl.h"

using outpost::CameraControl;

namespace {

TEST(ClampAngle, WrapsKeepingTheSignThenClamps) {
    // 445 wraps to 85, exactly the upper limit; 720 must lose two turns, not one.
    struct Case {
        float angle, min, max, expected;
    } cases[] = {
        {400, -360, 360, 40},   {-30, -25, 85, -25},  {330, -25, 85, 85}, // 330 is not read as -30
        {-400, -360, 360, -40}, {720, -360, 360, 0},  {60, -25, 85, 60},
        {445, -25, 85, 85},     {-350, -25, 85, -25}, // -350 stays negative after the wrap
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

} // namespace
