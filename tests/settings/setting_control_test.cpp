// The settings pages' rows: a button's press steps or chooses a setting in the store, held to
// what the setting may hold, and the row shows what the store holds, however it got there.
#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"
#include "platform/settings/setting_control.h"
#include "platform/settings/settings_page.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

std::string press_button(const char* name, const char* row, const char* op, int arg) {
    return std::string(R"({"name": ")") + name + R"(", "id": ")" + name +
           R"(", "components": [{"type": "Image"}, {"type": "Text"}, {"type": "Button", "actions": [{"target": ")" +
           row + R"(", "component": "SettingControl", "op": ")" + op + R"(", "arg": ")" +
           std::to_string(arg) + R"("}]}]})";
}

// A stepped row (the look speed by tens) and a row of choices (the frame-rate cap), as the
// pages wire them, and the page's Edit button.
const std::string kPage =
    R"({"objects": [{"name": "Page", "id": "page", "components": [{"type": "SettingsPage"}], "children": [)"
    R"({"name": "Look", "id": "look", "components": [{"type": "SettingControl", "key": "LookTouch",)"
    R"( "readout": "value", "bar": "bar", "slide": "slide", "snap": 10}], "children": [)"
    R"({"name": "Value", "id": "value", "components": [{"type": "Text"}]},)"
    R"({"name": "Bar", "id": "bar", "components": [{"type": "Image"}]},)"
    R"({"name": "Slide", "id": "slide", "components": [{"type": "Button", "slides": true}]},)" +
    press_button("Less", "look", "step", -10) + "," + press_button("More", "look", "step", 10) +
    R"(]}, {"name": "Cap", "id": "cap", "components": [{"type": "SettingControl", "key": "FrameRateCap",)"
    R"( "choices": ["c30", "c60"], "values": [30, 60], "ground": [0, 0, 1, 1], "ink": [1, 1, 1, 1],)"
    R"( "lit_ground": [1, 0.5, 0, 1], "lit_ink": [0, 0, 0, 1]}], "children": [)" +
    press_button("c30", "cap", "choose", 30) + "," + press_button("c60", "cap", "choose", 60) +
    "," + press_button("c45", "cap", "choose", 45) +
    R"(]}, {"name": "Edit", "components": [{"type": "Button", "actions": [{"target": "page",)"
    R"( "component": "SettingsPage", "op": "edit_touch_layout"}]}]}]}]})";

class SettingControlTest : public WorldTest {
protected:
    SettingControlTest() {
        load(kPage);
        frames(1);
    }
    void press(const char* name, int times = 1) {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(world().find_any(name)->get_component<Button>()->click()) << name;
    }
    int stored(const char* key) { return world().prefs().has(key) ? world().prefs().get(key) : -1; }
    std::string readout() { return world().find_any("Value")->get_component<Text>()->text; }
    float fill() { return world().find_any("Bar")->get_component<Image>()->fill; }
    glm::vec4 ground(const char* name) {
        return world().find_any(name)->get_component<Image>()->color;
    }
};

TEST_F(SettingControlTest, StepsWriteTheStoreAtOnceAndStopAtTheRangesEnds) {
    EXPECT_EQ(readout(), "100%"); // the first value, before anything is stored
    press("More");
    EXPECT_EQ(stored("LookTouch"), 110);
    EXPECT_EQ(readout(), "110%"); // shown with the press, not a frame later
    press("More", 40);
    EXPECT_EQ(stored("LookTouch"), 400);
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    press("Less", 50);
    EXPECT_EQ(stored("LookTouch"), 10);
    EXPECT_EQ(readout(), "10%");
    EXPECT_FLOAT_EQ(fill(), 0.0f);
}

TEST_F(SettingControlTest, ADragAlongTheBarSetsTheValueToItsNearestStepOnTheNextFrame) {
    Button* slide = world().find_any("Slide")->get_component<Button>();
    struct Case {
        float share;
        int value;
    };
    // 10 to 400 by tens: the ends, the middle (19.5 tens up rounds to 20), past the end held
    for (Case c : {Case{1, 400}, Case{0, 10}, Case{0.5f, 210}, Case{7, 400}}) {
        slide->slid_to = c.share;
        frames(1);
        EXPECT_EQ(stored("LookTouch"), c.value) << c.share;
        EXPECT_FLOAT_EQ(slide->slid_to, -1); // taken
    }
    // a finger held still writes nothing more
    int writes = world().find_any("Look")->get_component<SettingControl>()->writes;
    slide->slid_to = 1;
    frames(1);
    EXPECT_EQ(world().find_any("Look")->get_component<SettingControl>()->writes, writes);
}

TEST_F(SettingControlTest, TheChosenButtonIsLitAndAChangeFromElsewhereShowsNextFrame) {
    // the first value lights its own button
    EXPECT_EQ(ground("c60"), glm::vec4(1, 0.5, 0, 1));
    EXPECT_EQ(ground("c30"), glm::vec4(0, 0, 1, 1));
    press("c30");
    EXPECT_EQ(stored("FrameRateCap"), 30);
    EXPECT_EQ(ground("c30"), glm::vec4(1, 0.5, 0, 1));
    EXPECT_EQ(world().find_any("c30")->get_component<Text>()->color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(ground("c60"), glm::vec4(0, 0, 1, 1));
    // the console's `settings set`, or a stored value out of range, shows as what is used
    world().prefs().set("FrameRateCap", 1000);
    world().prefs().set("LookTouch", -5);
    frames(1);
    EXPECT_EQ(ground("c60"), glm::vec4(1, 0.5, 0, 1));
    EXPECT_EQ(readout(), "10%");
}

TEST_F(SettingControlTest, AValueTheSettingCannotHoldIsRefusedAndTheStoreKept) {
    press("c30");
    take_log();
    press("c45");
    EXPECT_EQ(stored("FrameRateCap"), 30);
    auto lines = take_log();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("FrameRateCap takes 30 or 60, not 45"), std::string::npos) << lines[0];
}

TEST_F(SettingControlTest, EditCallsTheApplicationsHookOnlyOnceConnected) {
    press("Edit"); // nothing connected: nothing happens, nothing breaks
    int opened = 0;
    world().app().on_edit_touch_layout = [&] { ++opened; };
    press("Edit");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(world().find_any("Page")->get_component<SettingsPage>()->edits, 2);
}

} // namespace
