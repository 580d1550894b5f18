// The gamepad through the mapper: in a level it plays, elsewhere it moves a focus between
// the buttons; the look speed of each device; whose symbols a pad shows.
#include <gtest/gtest.h>

#include "platform/frontend/input_mapper.h"
#include "platform/frontend/ui_layout.h"
#include "platform/ui/button.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

std::string button(const char* name, glm::vec2 at, const char* extra = "") {
    return std::string(R"({"name": ")") + name +
           R"(", "components": [{"type": "Rect", "size": [200, 80], "anchored_position": [)" +
           std::to_string(at.x) + ", " + std::to_string(at.y) +
           R"(]}, {"type": "Image"}, {"type": "Button")" + extra + "}]}";
}

// A level's HUD: the pause button and an on-screen fire control.
const std::string kHud =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
    button("Pause", {0, 300}, R"(, "shortcut": "Escape")") + "," +
    button("Fire", {500, 0}, R"(, "control": "fire")") + "]}]}";
// A menu: Play above Settings above Quit, More to the right of Settings, a way back low on
// the left, and Links a row below Play far to the left (it does not read first).
const std::string kMenu =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
    button("Play", {0, 200}) + "," + button("Settings", {0, 0}) + "," + button("Quit", {0, -200}) +
    "," + button("More", {400, 0}) + "," +
    button("Back", {-500, -300}, R"(, "shortcut": "Escape")") + "," + button("Links", {-540, 0}) +
    "]}]}";

class PadTest : public WorldTest {
protected:
    void show(const std::string& scene) {
        load(scene);
        layout_ui(world(), {1280, 720}, ui);
        mapper.set_window({1280, 720});
    }
    InputState& in() { return world().input(); }
    void frame() {
        layout_ui(world(), {1280, 720}, ui);
        mapper.pad_frame(ui);
        mapper.write(world());
        frames(1);
        mapper.frame_done();
    }
    void press(PadButton b) {
        mapper.pad_button(b, true, ui);
        frame();
        mapper.pad_button(b, false, ui);
        frame();
    }
    int clicks(const char* name) { return world().find_any(name)->get_component<Button>()->clicks; }
    std::string focused() {
        const Button* b = mapper.focus(ui);
        return b ? b->object().name() : "none";
    }

    UiLayout ui;
    InputMapper mapper;
};

TEST_F(PadTest, InALevelTheSticksMoveAndLookAndTheButtonsHoldControls) {
    show(kHud);
    mapper.pad_axis(PadAxis::LeftX, 0.1f); // inside the dead zone
    frame();
    EXPECT_EQ(in().axis2(Control::Move), glm::vec2(0));
    mapper.pad_axis(PadAxis::LeftX, 0);
    mapper.pad_axis(PadAxis::LeftY, -1); // up: forward
    mapper.pad_axis(PadAxis::RightX, 1);
    mapper.pad_axis(PadAxis::RightTrigger, 0.9f);
    mapper.pad_button(PadButton::South, true, ui);
    frame();
    EXPECT_NEAR(in().axis(Control::Move, 1), 1, 1e-4);
    EXPECT_NEAR(in().axis(Control::Look, 0), 1.5f, 1e-4); // a full push, a frame's turn
    EXPECT_TRUE(in().held(Control::Fire));
    EXPECT_FALSE(in().held(Control::Zoom));
    EXPECT_TRUE(in().down(Control::Jump));
    EXPECT_EQ(mapper.look_device(), LookDevice::Pad);
    EXPECT_TRUE(mapper.pad_in_use());
    EXPECT_EQ(mapper.focus(ui), nullptr); // no focus over a level's controls

    // Half a push past the dead zone turns a quarter as fast; the player's speed scales it.
    mapper.pad_axis(PadAxis::RightX, 0.15f + 0.85f * 0.5f);
    mapper.set_player_look(1, 1, 2);
    mapper.pad_axis(PadAxis::LeftTrigger, 1);
    frame();
    EXPECT_NEAR(in().axis(Control::Look, 0), 1.5f * 0.25f * 2, 1e-4);
    EXPECT_TRUE(in().held(Control::Zoom));

    mapper.pad_button(PadButton::South, false, ui);
    press(PadButton::Start); // the pause
    EXPECT_EQ(clicks("Pause"), 1);
    mapper.pad_gone(); // unplugged: everything lets go
    frame();
    EXPECT_FALSE(in().held(Control::Fire));
    EXPECT_EQ(in().axis2(Control::Look), glm::vec2(0));

    mapper.finger(1, PointerPhase::Down, {300, 500}, ui); // a touch brings the controls back
    EXPECT_FALSE(mapper.pad_in_use());
}

TEST_F(PadTest, OnAMenuTheFocusMovesBetweenButtonsAndTheConfirmButtonClicksIt) {
    show(kMenu);
    mapper.pad_button(PadButton::DpadDown, true, ui); // the pad's first touch
    mapper.pad_button(PadButton::DpadDown, false, ui);
    EXPECT_EQ(focused(), "Settings"); // it started on the topmost button, Play, and moved
    press(PadButton::DpadRight);
    EXPECT_EQ(focused(), "More");
    press(PadButton::DpadRight); // nothing further that way
    EXPECT_EQ(focused(), "More");
    press(PadButton::DpadLeft);
    press(PadButton::DpadUp);
    EXPECT_EQ(focused(), "Play");
    press(PadButton::South);
    EXPECT_EQ(clicks("Play"), 1);
    EXPECT_FALSE(in().held(Control::Jump)); // on a menu the pad only works the focus
    press(PadButton::East);                 // back: the Escape button
    EXPECT_EQ(clicks("Back"), 1);

    // The left stick held down steps once, then again after 0.4 s, then every 0.15 s.
    mapper.pad_axis(PadAxis::LeftY, 1);
    frame();
    EXPECT_EQ(focused(), "Settings");
    for (int i = 0; i < 22; ++i) frame();
    EXPECT_EQ(focused(), "Settings");
    frame();
    frame();
    EXPECT_EQ(focused(), "Quit");
    mapper.pad_axis(PadAxis::LeftY, 0);

    // A focused button that goes away gives the focus back to the top.
    world().find_any("Quit")->set_active(false);
    frame();
    EXPECT_EQ(focused(), "Play");
    mapper.finger(1, PointerPhase::Down, {10, 10}, ui);
    EXPECT_EQ(mapper.focus(ui), nullptr); // a touch hides it
}

TEST_F(PadTest, EachDevicesLookSpeedIsThePlayersSettingTimesItsOwn) {
    show(kHud);
    mapper.set_player_look(0.5f, 2, 1);
    mapper.mouse_button(1, true, {640, 500}, ui); // beside the buttons: takes the mouse
    mapper.mouse_button(1, false, {640, 500}, ui);
    mapper.mouse_motion({0, 0}, {10, 0});
    frame();
    EXPECT_NEAR(in().axis(Control::Look, 0), 10 * 0.1f * 2, 1e-4);
    EXPECT_EQ(mapper.look_device(), LookDevice::Mouse);
    mapper.key("Escape", true, ui);
    mapper.finger(2, PointerPhase::Down, {900, 500}, ui);
    mapper.finger(2, PointerPhase::Move, {920, 500}, ui);
    frame();
    EXPECT_NEAR(in().axis(Control::Look, 0), 20 * 0.15f * 0.5f, 1e-4);
    EXPECT_EQ(mapper.look_device(), LookDevice::Touch);
}

TEST(PadStyle, TheSymbolsFollowThePadWhereItsNameTellsIt) {
    struct Case {
        const char* name;
        PadStyle style;
        const char* confirm;
    } cases[] = {
        {"Xbox 360 Controller (XInput STANDARD GAMEPAD)", PadStyle::Xbox, "A"},
        {"Wireless Controller (STANDARD GAMEPAD Vendor: 054c Product: 09cc)", PadStyle::PlayStation,
         "\xC3\x97"},
        {"PS5 Controller", PadStyle::PlayStation, "\xC3\x97"},
        {"Nintendo Switch Pro Controller", PadStyle::Nintendo, "A"},
        {"057e-2009-Pro Controller", PadStyle::Nintendo, "A"},
        {"Generic USB Joystick", PadStyle::Generic, "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pad_style_from_name(c.name), c.style) << c.name;
        EXPECT_EQ(pad_symbol(c.style, PadButton::South), c.confirm) << c.name;
    }
    EXPECT_EQ(pad_symbol(PadStyle::PlayStation, PadButton::East), "O");
    EXPECT_EQ(pad_symbol(PadStyle::Xbox, PadButton::LeftShoulder), "LB");
    PadButton b{};
    EXPECT_TRUE(find_pad_button("dpad-left", b));
    EXPECT_EQ(b, PadButton::DpadLeft);
    EXPECT_FALSE(find_pad_button("turbo", b));
}

} // namespace
