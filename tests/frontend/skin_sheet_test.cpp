/*
 * Checks how a sprite sheet's JSON index is read into a SkinSheet: one index whose values must all
 * come through, then a table of broken ones that must each be refused with a message pointing at
 * the fault. The refusals run against one sheet already filled from a good index, so each failed
 * read also shows that the earlier contents survive it.
 */
#include <gtest/gtest.h>

#include "platform/frontend/skin_sheet.h"

using namespace outpost;

namespace {

TEST(SkinSheet, ReadsTheAtlasAndItsSprites) {
    SkinSheet s;
    std::string err;
    ASSERT_TRUE(read_skin_sheet(R"({"atlas": "ui.png", "width": 256, "height": 128,
        "pixels_per_unit": 2, "sprites": {"button": {"x": 0, "y": 0, "w": 128, "h": 128, "border": 36},
        "icon_lock": {"x": 128, "y": 0, "w": 96, "h": 96}}})",
                                s, err))
        << err;
    EXPECT_EQ(s.atlas, "ui.png");
    EXPECT_EQ(s.size, glm::vec2(256, 128));
    EXPECT_FLOAT_EQ(s.pixels_per_unit, 2);
    ASSERT_NE(s.find("button"), nullptr);
    EXPECT_FLOAT_EQ(s.find("button")->border, 36);
    EXPECT_EQ(s.find("icon_lock")->pos, glm::vec2(128, 0));
    // The index gives this sprite no border, which must read as 0; a name the index lacks gives a
    // null pointer.
    EXPECT_FLOAT_EQ(s.find("icon_lock")->border, 0);
    EXPECT_EQ(s.find("panel"), nullptr);
}

TEST(SkinSheet, RefusesABrokenIndexAndKeepsWhatItHad) {
    const char* good = R"({"atlas": "a.png", "width": 64, "height": 64, "pixels_per_unit": 1,
                          "sprites": {"s": {"x": 0, "y": 0, "w": 64, "h": 64}}})";
    struct Case {
        const char* json;
        const char* why;
    };
    // Each `why` is a fragment the message must contain. 'big' starts at 10 and is 64 wide, so it
    // ends at 74 in an atlas of 64; 'thick' has borders of 40 on facing sides, 80 out of 64;
    // 'word' gives x as a string.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{", "not a JSON object"},
        {R"({"atlas": "../../etc/x.png", "width": 64, "height": 64, "pixels_per_unit": 1, "sprites": {}})",
         "'atlas'"},
        {R"({"atlas": "a.png", "width": 0, "height": 64, "pixels_per_unit": 1, "sprites": {}})",
         "'width'"},
        {R"({"atlas": "a.png", "width": 64, "height": 64, "pixels_per_unit": -1, "sprites": {}})",
         "pixels_per_unit"},
        {R"({"atlas": "a.png", "width": 64, "height": 64, "pixels_per_unit": 1})", "'sprites'"},
        {R"({"atlas": "a.png", "width": 64, "height": 64, "pixels_per_unit": 1,
             "sprites": {"big": {"x": 10, "y": 0, "w": 64, "h": 64}}})",
         "sprite 'big'"},
        {R"({"atlas": "a.png", "width": 64, "height": 64, "pixels_per_unit": 1,
             "sprites": {"thick": {"x": 0, "y": 0, "w": 64, "h": 64, "border": 40}}})",
         "sprite 'thick'"},
        {R"({"atlas": "a.png", "width": 64, "height": 64, "pixels_per_unit": 1,
             "sprites": {"word": {"x": "0", "y": 0, "w": 64, "h": 64}}})",
         "sprite 'word'"},
    };
    SkinSheet kept;
    std::string err;
    ASSERT_TRUE(read_skin_sheet(good, kept, err));
    for (const Case& c : cases) {
        // Emptied so that the message of the case before cannot satisfy the search below.
        err.clear();
        EXPECT_FALSE(read_skin_sheet(c.json, kept, err)) << c.json;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        EXPECT_EQ(kept.atlas, "a.png");
        EXPECT_NE(kept.find("s"), nullptr);
    }
}

} // namespace
