#include <gtest/gtest.h>

#include <cmath>

#include "platform/frontend/input_mapper.h"
#include "platform/frontend/ui_layout.h"
#include "platform/ui/button.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// The stick's area over the lower two thirds of the left half, a pause button (Escape), a
// fire button on the right half, a jump button on the left half.
const char* kHud = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [{"type": "Rect", "size": [0, 0], "anchor_min": [0, 0],
      "anchor_max": [0.5, 0.66]}, {"type": "StickArea"}]},
    {"name": "Pause", "components": [{"type": "Rect", "size": [100, 100], "anchored_position": [0, 300]},
      {"type": "Image"}, {"type": "Button", "shortcut": "Escape"}]},
    {"name": "Fire", "components": [{"type": "Rect", "size": [100, 100], "anchored_position": [500, 0]},
      {"type": "Image"}, {"type": "Button", "control": "fire"}]},
    {"name": "Jump", "components": [{"type": "Rect", "size": [100, 100], "anchored_position": [-500, 0]},
      {"type": "Image"}, {"type": "Button", "control": "jump"}]},
    {"name": "Odd", "components": [{"type": "Rect", "size": [100, 100], "anchored_position": [0, -300]},
      {"type": "Image"}, {"type": "Button", "control": "warp"}]}
  ]}
]})";

class MapperTest : public WorldTest {
protected:
    void SetUp() override {
        load(kHud);
        // The layout is taken once, at the same window size the mapper is given. The tests do not
        // move a rect, so the boxes stay right for the whole test; they would have to be laid out
        // again if one did.
        layout_ui(world(), {1280, 720}, ui);
        mapper.set_window({1280, 720});
    }
    InputState& in() { return world().input(); }
    // Writes the controls and runs a frame, as the window does.
    void frame() {
        // write() has to come before the world's frame for that frame to see the controls, and
        // frame_done() after it, so that movement and wheel turns are not counted again in the
        // next one.
        mapper.write(world());
        frames(1);
        mapper.frame_done();
    }
    int clicks(const char* name) { return world().find_any(name)->get_component<Button>()->clicks; }

    UiLayout ui;
    InputMapper mapper;
    // Pixel centres of the HUD's buttons, with y counted down from the top while anchored_position
    // counts up from the middle: Pause at [0, 300] lies at 640, 360 - 300 = 60, and Fire at [500,
    // 0] at 640 + 500 = 1140, 360. Moving a button in kHud means changing these too.
    static constexpr glm::vec2 kPause{640, 60}, kFire{1140, 360}, kJump{140, 360}, kOdd{640, 660};
};

TEST_F(MapperTest, KeysHoldControlsAndAddUpOnAnAxis) {
    mapper.key("W", true, ui);
    mapper.key("D", true, ui);
    mapper.key("Space", true, ui);
    frame();
    EXPECT_EQ(in().axis2(Control::Move), glm::vec2(1, 1));
    EXPECT_TRUE(in().down(Control::Jump));
    mapper.key("S", true, ui);      // takes back W's push...
    mapper.key("Up", true, ui);     // ...and Up gives it again: no more than a full push
    mapper.key("space", false, ui); // names match whatever their case
    frame();
    EXPECT_EQ(in().axis2(Control::Move), glm::vec2(1, 1));
    EXPECT_FALSE(in().held(Control::Jump));
    // W and S are still down and cancel out, so letting go of Up leaves 0 forward, and D alone
    // keeps the 1 sideways.
    mapper.key("Up", false, ui);
    mapper.key("Q", true, ui);
    frame();
    EXPECT_EQ(in().axis2(Control::Move), glm::vec2(1, 0));
    EXPECT_EQ(in().axis(Control::Lean), -1);
}

TEST_F(MapperTest, AClickRunsOnReleaseOverTheSameButton) {
    mapper.mouse_button(1, true, kPause, ui);
    mapper.mouse_button(1, false, kPause, ui);
    EXPECT_EQ(clicks("Pause"), 1);
    mapper.mouse_button(1, true, kPause, ui);
    EXPECT_TRUE(mapper.holds(world().find_any("Pause")->get_component<Button>()));
    mapper.mouse_button(1, false, {640, 300}, ui); // let go elsewhere: no click
    EXPECT_EQ(clicks("Pause"), 1);
    // A press that began on a button does not take the mouse, even when it is released over empty
    // screen.
    EXPECT_FALSE(mapper.mouse_captured());
}

TEST_F(MapperTest, AClickBesideButtonsTakesTheMouseForLookingUntilEscape) {
    mapper.mouse_button(1, true, {640, 300}, ui);
    mapper.mouse_button(1, false, {640, 300}, ui);
    ASSERT_TRUE(mapper.mouse_captured());
    frame();
    EXPECT_FALSE(in().held(Control::Fire)); // the click that took the mouse does not fire
    // With the mouse captured the movement counts, not the position: 30 right and 10 up at 0.1 a
    // pixel make the look of (3, 1) below, the sign of y being turned round. Two wheel steps make
    // 0.2 in the same way.
    mapper.mouse_motion({0, 0}, {30, -10});
    mapper.mouse_button(1, true, {0, 0}, ui);
    mapper.mouse_button(3, true, {0, 0}, ui);
    mapper.wheel(2);
    frame();
    EXPECT_EQ(in().axis2(Control::Look), glm::vec2(3, 1)); // up the screen looks up
    EXPECT_TRUE(in().held(Control::Fire));
    EXPECT_TRUE(in().held(Control::Zoom));
    EXPECT_FLOAT_EQ(in().axis(Control::Scroll), 0.2f);
    frame(); // movement counts once
    EXPECT_EQ(in().axis2(Control::Look), glm::vec2(0, 0));
    EXPECT_EQ(in().axis(Control::Scroll), 0);
    EXPECT_TRUE(in().held(Control::Fire));

    mapper.key("Escape", true, ui); // gives the mouse back and clicks the pause button
    frame();
    EXPECT_FALSE(mapper.mouse_captured());
    EXPECT_FALSE(in().held(Control::Fire));
    EXPECT_EQ(clicks("Pause"), 1);
    mapper.key("Escape", true, ui); // a key held down does not click again
    EXPECT_EQ(clicks("Pause"), 1);
}

TEST_F(MapperTest, FingersMoveOnTheLeftLookOnTheRightAndHoldOnScreenControls) {
    mapper.finger(1, PointerPhase::Down, {300, 500}, ui);
    // A full push is 0.12 of the window's height, 0.12 * 720 = 86.4 pixels from where the finger
    // came down. Half of that, 43.2 pixels, gives 0.5.
    mapper.finger(1, PointerPhase::Move, {300 + 0.12f * 720 * 0.5f, 500},
                  ui); // half a push to the right
    mapper.finger(2, PointerPhase::Down, {900, 400}, ui);
    // A finger looks by 0.15 a pixel here, so 20 right and 20 up give 3 on both axes.
    mapper.finger(2, PointerPhase::Move, {920, 380}, ui);
    frame();
    EXPECT_NEAR(in().axis(Control::Move, 0), 0.5f, 1e-4);
    EXPECT_NEAR(in().axis(Control::Move, 1), 0, 1e-4);
    EXPECT_NEAR(in().axis(Control::Look, 0), 3, 1e-4);
    EXPECT_NEAR(in().axis(Control::Look, 1), 3, 1e-4);
    // 400 pixels is far more than the 86.4 of a full push, so the push is held at 1. Finger 2 is
    // still down but has not moved since the last frame, so there is no look left.
    mapper.finger(1, PointerPhase::Move, {300, 100}, ui); // far up: a full push forward
    frame();
    EXPECT_NEAR(in().axis(Control::Move, 1), 1, 1e-4);
    EXPECT_EQ(in().axis2(Control::Look), glm::vec2(0, 0));
    mapper.finger(1, PointerPhase::Up, {300, 100}, ui);

    mapper.finger(3, PointerPhase::Down, kFire, ui);
    mapper.finger(4, PointerPhase::Down, kJump, ui); // a button on the left half is a button
    frame();
    EXPECT_TRUE(in().held(Control::Fire));
    EXPECT_TRUE(in().down(Control::Jump));
    EXPECT_EQ(in().axis2(Control::Move), glm::vec2(0, 0));
    mapper.finger(3, PointerPhase::Move, {800, 200}, ui); // sliding off keeps firing
    frame();
    EXPECT_TRUE(in().held(Control::Fire));
    mapper.finger(3, PointerPhase::Up, {800, 200}, ui);
    // Finger 4 is still on the button when it becomes unusable, so the control must drop without
    // the finger being lifted or the layout taken again.
    world().find_any("Jump")->get_component<Button>()->usable = false;
    frame();
    EXPECT_FALSE(in().held(Control::Fire));
    EXPECT_FALSE(in().held(Control::Jump)); // an unusable button holds nothing
}

// A finger or the mouse reported far off the window (a script's 3e38, a device gone wrong)
// counts as at the window's edge: the stick pushes and the look turns as far as a finger on
// the screen could, instead of making the controls, and then the camera, not a number.
TEST_F(MapperTest, PointsOffTheWindowCountAsItsEdge) {
    const float nan = std::nanf("");
    mapper.finger(1, PointerPhase::Down, {300, 500}, ui);
    mapper.finger(1, PointerPhase::Move, {3e38f, nan}, ui);
    mapper.finger(2, PointerPhase::Down, {900, 400}, ui);
    mapper.finger(2, PointerPhase::Move, {-3e38f, 3e38f}, ui);
    mapper.wheel(3e38f);
    frame();
    glm::vec2 move = in().axis2(Control::Move), look = in().axis2(Control::Look);
    EXPECT_NEAR(glm::length(move), 1, 1e-4);
    EXPECT_GT(move.x, 0.5f);
    EXPECT_TRUE(std::isfinite(look.x) && std::isfinite(look.y));
    EXPECT_NEAR(look.x, -900 * 0.15f, 1e-3); // to the left edge, at the touch look's 0.15 a pixel
    EXPECT_TRUE(std::isfinite(in().axis(Control::Scroll)));

    mapper.mouse_button(1, true, {640, 200}, ui); // takes the mouse
    mapper.mouse_button(1, false, {640, 200}, ui);
    mapper.mouse_motion({nan, 3e38f}, {3e38f, -3e38f});
    frame();
    look = in().axis2(Control::Look);
    EXPECT_TRUE(std::isfinite(look.x) && std::isfinite(look.y)) << look.x << " " << look.y;
    EXPECT_LE(std::fabs(look.x), InputState::kMaxTurn);
}

TEST_F(MapperTest, AFingerOffTheStickAreaOnTheLeftNeitherMovesNorLooks) {
    // above the stick's area, as on a menu: no stick comes up there
    mapper.finger(1, PointerPhase::Down, {300, 150}, ui);
    mapper.finger(1, PointerPhase::Move, {380, 100}, ui);
    frame();
    EXPECT_FALSE(mapper.stick().active);
    EXPECT_EQ(in().axis2(Control::Move), glm::vec2(0, 0));
    EXPECT_EQ(in().axis2(Control::Look), glm::vec2(0, 0));
    mapper.finger(1, PointerPhase::Up, {380, 100}, ui);
    // on it, the stick is there while the finger holds it and gone once it lifts
    mapper.finger(2, PointerPhase::Down, {300, 500}, ui);
    EXPECT_TRUE(mapper.stick().active);
    mapper.finger(2, PointerPhase::Up, {300, 500}, ui);
    EXPECT_FALSE(mapper.stick().active);
}

TEST_F(MapperTest, TheMouseStandsInForAFingerWhenAsked) {
    mapper.set_mouse_is_finger(true);
    mapper.mouse_button(1, true, {300, 500}, ui);
    // Standing in for a finger, the mouse is followed by its position; the movement passed is
    // zero. It is 86.4 pixels above the press, exactly a full push forward.
    mapper.mouse_motion({300, 500 - 0.12f * 720}, {0, 0});
    frame();
    EXPECT_FALSE(mapper.mouse_captured());
    EXPECT_NEAR(in().axis(Control::Move, 1), 1, 1e-4);
    mapper.mouse_button(1, false, {300, 400}, ui);
    mapper.mouse_button(1, true, kPause, ui);
    mapper.mouse_button(1, false, kPause, ui);
    frame();
    EXPECT_EQ(in().axis2(Control::Move), glm::vec2(0, 0));
    EXPECT_EQ(clicks("Pause"), 1);
}

TEST_F(MapperTest, AButtonNamingAnUnknownControlIsReportedOnce) {
    mapper.finger(1, PointerPhase::Down, kOdd, ui);
    // The finger stays down over both frames, so the unknown name is met twice and must still
    // leave a single line in the log.
    frame();
    frame();
    auto lines = take_log();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("unknown control 'warp'"), std::string::npos) << lines[0];
}

TEST_F(MapperTest, LosingTheWindowLetsGoOfEverything) {
    mapper.key("W", true, ui);
    mapper.finger(1, PointerPhase::Down, kFire, ui);
    frame();
    EXPECT_TRUE(in().held(Control::Fire));
    // Neither W nor the finger gets a release event, so without this call both would go on holding
    // their controls.
    mapper.release_all();
    frame();
    EXPECT_FALSE(in().held(Control::Fire));
    EXPECT_EQ(in().axis2(Control::Move), glm::vec2(0, 0));
}

} // namespace
