// The touch-layout editor as fingers and the mouse work it: a drag moves a control, a pinch
// or the size slider resizes it and never below 44 points, the opacity slider, Mirror, Reset,
// Cancel, and Save, which keeps controls apart or refuses where they cannot be.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/frontend/touch_editor.h"
#include "platform/prefs/memory_prefs.h"

using namespace outpost;

namespace {

void expect_near(glm::vec2 a, glm::vec2 b, float within = 0.01f) {
    EXPECT_NEAR(a.x, b.x, within);
    EXPECT_NEAR(a.y, b.y, within);
}

// The stick's area at the lower left, fire and jump at the lower right, fire above jump.
const char* kControls = R"({"reference": [1280, 720], "controls": [
  {"control": "move", "name": "StickArea", "label": "MOVE", "icon": "", "size": [0, 0],
   "anchored_position": [0, 0], "anchor_min": [0, 0], "anchor_max": [0.36, 0.48]},
  {"control": "fire", "name": "FireButton", "label": "FIRE", "icon": "icon_fire",
   "size": [150, 150], "anchored_position": [-95, 302], "anchor_min": [1, 0], "anchor_max": [1, 0]},
  {"control": "jump", "name": "JumpButton", "label": "JUMP", "icon": "icon_jump",
   "size": [100, 100], "anchored_position": [-80, 80], "anchor_min": [1, 0], "anchor_max": [1, 0]}
]})";

constexpr size_t kMove = 0, kFire = 1, kJump = 2; // in the looks

class TouchEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(parse_touch_controls(kControls, looks, err)) << err;
        editor.open(looks, TouchLayout{}, screen);
    }
    TouchLayout stored() { return read_touch_layout(prefs, log, DeviceShape::Tablet); }
    glm::vec2 at(const char* name) {
        glm::vec2 p;
        std::string err;
        EXPECT_TRUE(editor.point_of(name, p, err)) << err;
        return p;
    }
    void tap(const char* name) {
        editor.pointer(9, PointerPhase::Down, at(name));
        editor.pointer(9, PointerPhase::Up, at(name));
    }
    void drag(int64_t id, glm::vec2 from, glm::vec2 to) {
        editor.pointer(id, PointerPhase::Down, from);
        editor.pointer(id, PointerPhase::Move, (from + to) * 0.5f);
        editor.pointer(id, PointerPhase::Move, to);
        editor.pointer(id, PointerPhase::Up, to);
    }
    static float size_of(const TouchLayout& l, const char* control) {
        return l.places[static_cast<size_t>(touch_control_index(control))].size;
    }
    static glm::vec2 centre_of(const TouchLayout& l, const char* control) {
        return l.places[static_cast<size_t>(touch_control_index(control))].centre;
    }

    TouchControlLooks looks;
    TouchScreen screen{{1280, 720}, {{0, 0}, {1280, 720}}, 1}; // a tablet's shape in points
    TouchEditor editor;
    MemoryPrefs prefs;
    Log log;
};

TEST_F(TouchEditorTest, OpensOnTheInterfacesOwnPlacesAndADragThenAPinchMoveAndSizeAControl) {
    EXPECT_FALSE(editor.edited());
    expect_near(editor.box_of(kFire).centre(), glm::vec2(1280 - 95, 720 - 302));
    EXPECT_EQ(editor.box_of(kFire).size, glm::vec2(150));

    // a finger drags the jump button from where it was grabbed, off its centre
    glm::vec2 grab = editor.box_of(kJump).centre() + glm::vec2(20, 10);
    drag(1, grab, {520, 410});
    expect_near(editor.box_of(kJump).centre(), glm::vec2(500, 400));
    EXPECT_EQ(editor.selected(), touch_control_index("jump"));
    EXPECT_TRUE(editor.edited());

    // a second finger pinches it: halved, then far below the floor, held at 44 points
    editor.pointer(1, PointerPhase::Down, {500, 400});
    editor.pointer(2, PointerPhase::Down, {600, 400});
    editor.pointer(2, PointerPhase::Move, {550, 400});
    EXPECT_FLOAT_EQ(size_of(editor.layout(), "jump"), 50);
    editor.pointer(2, PointerPhase::Move, {501, 400});
    EXPECT_FLOAT_EQ(size_of(editor.layout(), "jump"), kSmallestControl);
    editor.pointer(2, PointerPhase::Up, {501, 400});
    editor.pointer(1, PointerPhase::Up, {500, 400});
    EXPECT_EQ(editor.box_of(kJump).size, glm::vec2(44));

    tap("save");
    EXPECT_EQ(editor.take_asked(), TouchEditor::Part::Save);
    std::string err;
    ASSERT_TRUE(editor.save(prefs, err)) << err;
    EXPECT_FALSE(editor.is_open());
    TouchLayout l = stored();
    EXPECT_TRUE(l.custom);
    EXPECT_FLOAT_EQ(size_of(l, "jump"), 44);
    EXPECT_NEAR(centre_of(l, "jump").x, 500.0f / 1280, 1e-3);
    EXPECT_NEAR(centre_of(l, "jump").y, 400.0f / 720, 1e-3);
}

TEST_F(TouchEditorTest, TheSlidersSizeTheSelectedControlAndSetTheOpacityWithinTheirRanges) {
    drag(1, at("size@0.5"), at("size@0")); // the fire button is selected at first
    EXPECT_FLOAT_EQ(size_of(editor.layout(), "fire"), kSmallestControl);
    drag(1, at("size@0"), at("size@1"));
    EXPECT_FLOAT_EQ(size_of(editor.layout(), "fire"), 400); // the largest there is
    EXPECT_FLOAT_EQ(editor.box_of(kFire).size.x, 400);
    editor.pointer(1, PointerPhase::Down, at("opacity@0"));
    editor.pointer(1, PointerPhase::Move, at("opacity@0") - glm::vec2(300, 0));
    editor.pointer(1, PointerPhase::Up, at("opacity@0"));
    EXPECT_FLOAT_EQ(editor.layout().opacity, 0.2f);
    // a size from a screen that is small in points: no larger than its short side
    TouchScreen small{{1280, 720}, {{0, 0}, {1280, 720}}, 3};
    editor.set_screen(small);
    drag(1, at("size@0"), at("size@1"));
    EXPECT_FLOAT_EQ(size_of(editor.layout(), "fire"), 240);
}

TEST_F(TouchEditorTest, MirrorResetAndCancel) {
    glm::vec2 fire = centre_of(editor.layout(), "fire");
    tap("mirror");
    EXPECT_FLOAT_EQ(centre_of(editor.layout(), "fire").x, 1 - fire.x);
    EXPECT_LT(editor.box_of(kFire).centre().x, 640); // the other hand's side
    EXPECT_GT(editor.box_of(kMove).centre().x, 640);
    std::string err;
    ASSERT_TRUE(editor.save(prefs, err)) << err;
    EXPECT_NEAR(centre_of(stored(), "fire").x, 1 - fire.x, 1e-3); // kept in thousandths

    // opened on what is stored; Reset gives the interface's own places, and saving that
    // stores the layout as not custom
    editor.open(looks, stored(), screen);
    EXPECT_TRUE(editor.edited());
    tap("reset");
    EXPECT_FALSE(editor.edited());
    expect_near(editor.box_of(kFire).centre(), glm::vec2(1280 - 95, 720 - 302));
    ASSERT_TRUE(editor.save(prefs, err)) << err;
    EXPECT_FALSE(stored().custom);

    // Cancel is the window's to carry out: the store keeps what it had
    editor.open(looks, stored(), screen);
    tap("mirror");
    tap("cancel");
    EXPECT_EQ(editor.take_asked(), TouchEditor::Part::Cancel);
    editor.close();
    EXPECT_FALSE(stored().custom);
}

TEST_F(TouchEditorTest, SaveMovesOverlappingControlsApartOrRefusesWhereTheyCannotBe) {
    // fire dropped half over jump: overlapping while dragged, apart once saved, fire left
    // where the player put it
    glm::vec2 jump = editor.box_of(kJump).centre();
    drag(1, editor.box_of(kFire).centre(), jump - glm::vec2(60, 0));
    EXPECT_TRUE(editor.overlapping()[kFire]);
    std::string err;
    ASSERT_TRUE(editor.save(prefs, err)) << err;
    TouchLayout l = stored();
    ASSERT_TRUE(l.custom);
    editor.open(looks, l, screen);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(editor.overlapping()[i]) << i;
    glm::vec2 fire = editor.box_of(kFire).centre() - (jump - glm::vec2(60, 0));
    EXPECT_LT(glm::length(fire), 1.0f); // as near as thousandths of the screen keep it

    // every control as large as the screen allows cannot be kept apart: nothing is saved
    TouchLayout big = l;
    for (TouchPlace& p : big.places) p.size = 1000;
    editor.open(looks, big, screen);
    EXPECT_FALSE(editor.save(prefs, err));
    EXPECT_TRUE(editor.is_open());
    EXPECT_FALSE(editor.notice().empty());
    EXPECT_FLOAT_EQ(size_of(stored(), "jump"), size_of(l, "jump"));
}

// The shipped controls mirrored for the other hand: jump and melee would land on the minimap
// and the pause button, which stay where they are; they move off them, and off each other.
TEST(TouchControls, TheShippedControlsMirroredKeepClearOfTheHudsOwnPieces) {
    const char* d = std::getenv("OUTPOST_DATA");
    std::ifstream in(std::string(d ? d : "data") + "/ui/touch_controls.json");
    std::stringstream text;
    text << in.rdbuf();
    TouchControlLooks looks;
    std::string err;
    ASSERT_TRUE(parse_touch_controls(text.str(), looks, err)) << err;
    ASSERT_FALSE(looks.keep_clear.empty());
    auto overlap = [](const PixelBox& a, const PixelBox& b) {
        glm::vec2 lo = glm::max(a.pos, b.pos), hi = glm::min(a.pos + a.size, b.pos + b.size);
        return hi.x - lo.x > 0.5f && hi.y - lo.y > 0.5f;
    };
    // a desktop window, and a phone on its side under a banner with a notch at the left
    TouchScreen screens[] = {{{1280, 720}, {{0, 0}, {1280, 720}}, 1},
                             {{2532, 1170}, {{141, 150}, {2250, 957}}, 3}};
    // the stick's area reaches up to the minimap by design: only the drawn controls count
    auto drawn = [&](size_t i) { return looks.controls[i].name != "StickArea"; };
    for (const TouchScreen& screen : screens) {
        TouchEditor editor;
        editor.open(looks, TouchLayout{}, screen);
        for (const TouchControlLook& k : looks.keep_clear)
            for (size_t i = 0; i < looks.controls.size(); ++i) {
                if (!drawn(i)) continue;
                ASSERT_FALSE(overlap(editor.box_of(i), interface_box(looks, k, screen)))
                    << "as built: " << looks.controls[i].name << " on " << k.name;
            }
        editor.mirror();
        for (size_t i = 0; i < looks.controls.size(); ++i) {
            PixelBox b = editor.box_of(i);
            EXPECT_FALSE(editor.overlapping()[i]) << looks.controls[i].name;
            if (!drawn(i)) continue;
            for (const TouchControlLook& k : looks.keep_clear)
                EXPECT_FALSE(overlap(b, interface_box(looks, k, screen)))
                    << looks.controls[i].name << " on " << k.name << " at " << screen.window.x;
            // still on the other hand's side
            EXPECT_LT(b.centre().x, screen.window.x / 2) << looks.controls[i].name;
        }
        MemoryPrefs prefs;
        ASSERT_TRUE(editor.save(prefs, err)) << err;
    }
}

TEST(TouchControls, AFileThatIsNotAListOfPlaceableControlsIsRefused) {
    const char* bad[] = {
        "not json",
        R"({"controls": []})",
        R"({"reference": [1280, 720], "controls": [{"control": "fire"}]})",
        R"({"reference": [1280, 720], "controls": [{"control": "warp", "size": [1, 1],
            "anchored_position": [0, 0], "anchor_min": [0, 0], "anchor_max": [0, 0]}]})",
    };
    for (const char* text : bad) {
        TouchControlLooks looks;
        std::string err;
        EXPECT_FALSE(parse_touch_controls(text, looks, err)) << text;
        EXPECT_FALSE(err.empty());
        EXPECT_TRUE(looks.controls.empty());
    }
}

} // namespace
