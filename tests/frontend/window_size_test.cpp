/*
 * Pins down which width-by-height strings parse_window_size accepts and that refused ones leave
 * the output alone.
 */
#include <gtest/gtest.h>

#include "platform/frontend/window_size.h"

using namespace outpost;

TEST(WindowSize, ReadsWidthByHeight) {
    glm::ivec2 s{0, 0};
    EXPECT_TRUE(parse_window_size("1280x720", s));
    EXPECT_EQ(s, glm::ivec2(1280, 720));
    EXPECT_TRUE(parse_window_size("64X16384", s));
    EXPECT_EQ(s, glm::ivec2(64, 16384));
    // 63 and 16385 sit one outside the 64 and 16384 accepted above, so they fix both limits.
    for (const char* bad : {"", "1280", "x720", "1280x", "1280x720x3", "63x720", "1280x16385",
                            "-1280x720", "1280 x 720", "99999999999x720", "12a0x720"}) {
        // 7 is below the smallest accepted width, so a stray write shows.
        s = {7, 7};
        EXPECT_FALSE(parse_window_size(bad, s)) << bad;
        EXPECT_EQ(s, glm::ivec2(7, 7)) << bad; // left as it was
    }
}
