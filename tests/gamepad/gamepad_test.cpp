// A gamepad made in SDL (its virtual joystick) plays the game through SDL's own events, the
// game controllers' layer and the mapper: every control of a level, the pause, the focus on a
// screen, the pad's symbols by its maker, and its rumble.
#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/frontend/input_mapper.h"
#include "platform/frontend/ui_layout.h"
#include "platform/render/gamepads.h"
#include "platform/render/virtual_pad.h"
#include "platform/ui/button.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::render;
using namespace outpost::testing;

namespace {

// A HUD with an on-screen control and the pause button, or a menu of two buttons.
const char* kHud =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Pause", "components": [{"type": "Rect", "size": [100, 100], "anchored_position": [0, 300]},
    {"type": "Image"}, {"type": "Button", "shortcut": "Escape"}]},
  {"name": "Fire", "components": [{"type": "Rect", "size": [100, 100], "anchored_position": [500, 0]},
    {"type": "Image"}, {"type": "Button", "control": "fire"}]}]}]})";
// No on-screen control and no Escape shortcut here, unlike the HUD, so the pad works the focus.
// Play is above the centre and Quit below it.
const char* kMenu =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Play", "components": [{"type": "Rect", "size": [200, 80], "anchored_position": [0, 100]},
    {"type": "Image"}, {"type": "Button"}]},
  {"name": "Quit", "components": [{"type": "Rect", "size": [200, 80], "anchored_position": [0, -100]},
    {"type": "Image"}, {"type": "Button"}]}]}]})";

// Drives a virtual pad through SDL's event queue into Gamepads and the mapper. A test shows a
// scene, attaches the pad, changes it, calls deliver() to pass the change on, and calls frame()
// when the world's input state must follow.
class GamepadTest : public WorldTest {
protected:
    // The hint has to be in place before Gamepads is made, which is why pads is a pointer filled
    // here and not a plain member.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0"); // only the pad made here
        pads = std::make_unique<Gamepads>();
    }
    // The pad goes while Gamepads still exists. A test may have detached it already, so detach()
    // has to accept a second call.
    void TearDown() override {
        pad.detach();
        pads.reset();
    }
    // deliver() lets SDL announce the new device before scan() looks for pads. A count of exactly
    // one fails if the pad was not opened, was opened twice, or has company. The ASSERTs leave
    // this helper, not the test that called it.
    void attach(PadStyle style) {
        std::string err;
        ASSERT_TRUE(pad.attach(style, err)) << err;
        deliver();
        pads->scan();
        ASSERT_EQ(pads->count(), 1u);
    }
    // Lays the scene out at once, so ui is already filled when attach() delivers its first events
    // against it.
    void show(const char* scene) {
        load(scene);
        mapper.set_window({1280, 720});
        layout_ui(world(), {1280, 720}, ui);
    }
    // What the pad's change made SDL say, to the game.
    void deliver() {
        // A virtual pad's new state becomes events when SDL updates its controllers, so this comes
        // before the queue is read.
        SDL_GameControllerUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        // The range runs from stick motion through buttons to devices added, removed and remapped,
        // so plugging and unplugging pass through here too. Events outside it stay in the queue,
        // and zero or an error ends the loop.
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                              SDL_CONTROLLERDEVICEREMAPPED) > 0)
            pads->event(e, mapper, ui);
    }
    // The order matters: the mapper works from a fresh layout, its state is written to the world
    // before the world steps, and frame_done() closes the frame once the step has used it.
    void frame() {
        layout_ui(world(), {1280, 720}, ui);
        mapper.pad_frame(ui);
        mapper.write(world());
        frames(1);
        mapper.frame_done();
    }
    InputState& in() { return world().input(); }

    std::unique_ptr<Gamepads> pads;
    VirtualPad pad;
    InputMapper mapper;
    UiLayout ui;
};

// Each button is pressed and released in a frame of its own, so a control left held by one case
// shows up there and not in the next.
TEST_F(GamepadTest, EveryControlOfALevelIsOnThePad) {
    show(kHud);
    attach(PadStyle::Xbox);
    struct Case {
        PadButton button;
        Control control;
        float value;
    } cases[] = {
        {PadButton::South, Control::Jump, 1},
        {PadButton::East, Control::Crouch, 1},
        {PadButton::West, Control::Reload, 1},
        {PadButton::North, Control::Use, 1},
        {PadButton::LeftShoulder, Control::Grenade, 1},
        {PadButton::RightStick, Control::Melee, 1},
        {PadButton::Back, Control::CameraToggle, 1},
        {PadButton::LeftStick, Control::Sprint, 1},
        {PadButton::RightShoulder, Control::NextWeapon, 1},
        {PadButton::DpadLeft, Control::Lean, -1},
    };
    // A frame with nothing pressed, so the first case starts from rest.
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(pad_button_name(c.button)));
        pad.button(c.button, true);
        deliver();
        frame();
        EXPECT_EQ(in().axis(c.control), c.value);
        // Lean has the value -1, so a control must count as down on a negative value as well.
        EXPECT_TRUE(in().down(c.control));
        pad.button(c.button, false);
        deliver();
        frame();
        EXPECT_FALSE(in().held(c.control));
    }
    // Sticks and triggers: forward, a turn to the right and up, fire and aim.
    pad.axis(PadAxis::LeftY, -1);
    pad.axis(PadAxis::RightX, 1);
    pad.axis(PadAxis::RightY, -1);
    pad.axis(PadAxis::RightTrigger, 1);
    pad.axis(PadAxis::LeftTrigger, 1);
    deliver();
    frame();
    // Pushing a stick up is -1 on the pad but positive in the game, so LeftY at -1 arrives as +1
    // on the second Move axis, and RightY likewise as a look upward.
    EXPECT_NEAR(in().axis(Control::Move, 1), 1, 1e-3);
    EXPECT_GT(in().axis(Control::Look, 0), 0.5f);
    EXPECT_GT(in().axis(Control::Look, 1), 0.5f);
    EXPECT_TRUE(in().held(Control::Fire));
    EXPECT_TRUE(in().held(Control::Zoom));
    EXPECT_EQ(mapper.look_device(), LookDevice::Pad);
    // The left trigger and both sticks stay where they are; letting go of the right trigger alone
    // must end the fire.
    pad.axis(PadAxis::RightTrigger, 0);
    deliver();
    frame();
    EXPECT_FALSE(in().held(Control::Fire));

    // Start has to find the button whose shortcut is Escape. The click is counted during
    // deliver(), with no frame run in between.
    int paused = world().find_any("Pause")->get_component<Button>()->clicks;
    pad.button(PadButton::Start, true);
    deliver();
    EXPECT_EQ(world().find_any("Pause")->get_component<Button>()->clicks, paused + 1);
}

TEST_F(GamepadTest, OnAScreenTheFocusMovesAndTheConfirmButtonClicks) {
    show(kMenu);
    attach(PadStyle::Generic);
    // One press and its release move the focus one step, down to Quit.
    pad.button(PadButton::DpadDown, true);
    deliver();
    pad.button(PadButton::DpadDown, false);
    deliver();
    ASSERT_NE(mapper.focus(ui), nullptr);
    EXPECT_EQ(mapper.focus(ui)->object().name(), "Quit");
    pad.button(PadButton::South, true);
    deliver();
    EXPECT_EQ(world().find_any("Quit")->get_component<Button>()->clicks, 1);
    // South is still down during this frame. On the HUD it means Jump, so this shows that a press
    // spent on a menu does not also reach the level's controls.
    frame();
    EXPECT_FALSE(in().held(Control::Jump)); // not a level: the pad only works the focus
}

TEST_F(GamepadTest, ThePadsMakerNamesItsSymbolsAndItRumbles) {
    show(kHud);
    // The style the pad is made with and the text expected for its South button. Three styles
    // share "A", so the check of pads->style() is what tells those apart.
    struct Case {
        PadStyle made;
        const char* confirm;
    } cases[] = {{PadStyle::Xbox, "A"},
                 {PadStyle::PlayStation, "\xC3\x97"},
                 {PadStyle::Nintendo, "A"},
                 {PadStyle::Generic, "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(style_name(c.made)));
        attach(c.made);
        EXPECT_EQ(pads->style(), c.made);
        // The mapper meets Gamepads only inside deliver(), so its pad_style() must have come along
        // with the events.
        pad.button(PadButton::South, true);
        deliver();
        EXPECT_EQ(pad_symbol(mapper.pad_style(), PadButton::South), c.confirm);
        pads->rumble(0.5f, 100);
        // The same VirtualPad is attached again in each round, so its count of rumbles must start
        // afresh each time.
        EXPECT_EQ(pad.rumbles(), 1);
        // Half strength of SDL's 16-bit range, 0.5 of 65535, is about 32767, which is 0x7FFF; the
        // 2 leaves room for rounding.
        EXPECT_NEAR(pad.last_rumble(), 0x7FFF, 2);
        // South is still held when the pad goes, and no release is ever sent, so the removal
        // itself has to let go of Jump. The count must also be back at zero before the next round
        // attaches.
        pad.detach();
        deliver();
        EXPECT_EQ(pads->count(), 0u); // unplugged: closed, and its buttons let go
        frame();
        EXPECT_FALSE(in().held(Control::Jump));
    }
}

} // namespace
