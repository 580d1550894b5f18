/*
 * Checks the way from a Rect's anchors to a touch: place_rect against one parent box, canvas_scale
 * for several window shapes, then layout_ui over whole scenes and button_at on its result. The
 * first two are plain calls on numbers, while the later tests load a JSON scene into the fixture's
 * world and lay it out into a UiLayout. place_rect counts y upward, but the laid-out boxes are
 * window pixels with y downward from the top. A UiLayout is a snapshot, so a test that switches an
 * object on or off lays out again before it looks.
 */
#include <gtest/gtest.h>

#include "platform/frontend/ui_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// One Rect and the box it must give; pos is the anchored position, and want_min is the corner with
// the smallest x and y, so the bottom left with y upward.
struct PlaceCase {
    const char* what;
    glm::vec2 anchor_min, anchor_max, pivot, size, pos;
    glm::vec2 want_min, want_size;
};

// The size is the anchors' span of the parent plus the Rect's own size, and the pivot is the point
// of the box that lands on the anchor plus the position. For "moved from the centre" the anchor is
// (300, 150), the position makes it (310, 130), and half of 100 by 40 taken off gives (260, 110).
// For "stretched, less a margin" the span of 400 by 200 shrinks by 20 and 10 to 380 by 190.
TEST(UiLayout, PlacesRectsByAnchorsPivotAndSize) {
    RefBox parent{{100, 50}, {400, 200}};
    const PlaceCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 40},
         {0, 0},
         {250, 130},
         {100, 40}},
        {"moved from the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 40},
         {10, -20},
         {260, 110},
         {100, 40}},
        {"bottom-left corner, pivot there",
         {0, 0},
         {0, 0},
         {0, 0},
         {30, 20},
         {5, 6},
         {105, 56},
         {30, 20}},
        {"top-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {30, 20},
         {-5, -6},
         {465, 224},
         {30, 20}},
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50},
         {400, 200}},
        {"stretched, less a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {0, 0},
         {110, 55},
         {380, 190}},
        {"a strip along the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 64},
         {0, 0},
         {100, 186},
         {400, 64}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Rect r;
        r.anchor_min = c.anchor_min;
        r.anchor_max = c.anchor_max;
        r.pivot = c.pivot;
        r.size = c.size;
        r.anchored_position = c.pos;
        RefBox b = place_rect(parent, r);
        EXPECT_NEAR(b.min.x, c.want_min.x, 1e-3);
        EXPECT_NEAR(b.min.y, c.want_min.y, 1e-3);
        EXPECT_NEAR(b.size.x, c.want_size.x, 1e-3);
        EXPECT_NEAR(b.size.y, c.want_size.y, 1e-3);
    }
}

// The scale is the window's short side over the reference's short side, whichever way round the
// window is.
TEST(UiLayout, CanvasScaleFollowsTheShortSides) {
    EXPECT_FLOAT_EQ(canvas_scale({1280, 720}, {1280, 720}), 1);
    EXPECT_FLOAT_EQ(canvas_scale({1280, 720}, {2560, 1440}), 2);
    // a wider window gains room, not size; a 4:3 one is as tall
    EXPECT_FLOAT_EQ(canvas_scale({1280, 720}, {2560, 720}), 1);
    // The short side is 768, so the scale is about 1.07; going by the widths would give 0.8.
    EXPECT_FLOAT_EQ(canvas_scale({1280, 720}, {1024, 768}), 768.0f / 720.0f);
    // upright, the window's short side is its width
    EXPECT_FLOAT_EQ(canvas_scale({1280, 720}, {1170, 2532}), 1170.0f / 720.0f);
    EXPECT_FLOAT_EQ(canvas_scale({0, 720}, {1280, 720}), 1); // a broken reference size draws at 1:1
}

class UiLayoutWorld : public WorldTest {
protected:
    // A failed EXPECT does not end the test, so a missing item still needs something to refer to:
    // the static blank outlives the call, and the checks that follow fail on its values.
    const UiItem& item(const UiLayout& ui, const char* path) {
        SceneObject* o = world().find_any(path);
        EXPECT_NE(o, nullptr) << path;
        const UiItem* i = ui.find(o);
        EXPECT_NE(i, nullptr) << path;
        static UiItem none;
        return i ? *i : none;
    }
    // The paths in the order the items are stored; comparing the whole list also catches an object
    // that should have been left out.
    std::vector<std::string> order(const UiLayout& ui) {
        std::vector<std::string> out;
        for (const UiItem& i : ui.items) out.push_back(i.object->path());
        return out;
    }
};

// Top comes first in the text but has the higher sort_order, so it must be drawn after Hud. Group
// has no Rect, Off is inactive, Sub is a disabled canvas nested in an enabled one, and Gone is a
// disabled canvas at the root; none of these, nor what the two disabled canvases hold, may appear.
const char* kCanvases = R"({"objects": [
  {"name": "Top", "components": [{"type": "Canvas", "sort_order": 5}], "children": [
    {"name": "Cover", "components": [{"type": "Rect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}]}]},
  {"name": "Hud", "components": [{"type": "Canvas"}, {"type": "Rect"}], "children": [
    {"name": "Panel", "components": [
      {"type": "Rect", "anchor_min": [0, 1], "anchor_max": [0, 1], "pivot": [0, 1], "size": [200, 100], "anchored_position": [10, -10]}],
     "children": [
      {"name": "Group", "children": [
        {"name": "Icon", "components": [{"type": "Rect", "anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [1, 0], "size": [20, 10]}]}]},
      {"name": "Off", "active": false, "components": [{"type": "Rect"}]}]},
    {"name": "Sub", "components": [{"type": "Canvas", "enabled": false}, {"type": "Rect"}], "children": [
      {"name": "Hidden", "components": [{"type": "Rect"}]}]}]},
  {"name": "Gone", "components": [{"type": "Canvas", "enabled": false}], "children": [
    {"name": "Never", "components": [{"type": "Rect"}]}]}
]})";

TEST_F(UiLayoutWorld, LaysOutActiveRectsOfEnabledCanvasesInDrawingOrder) {
    load(kCanvases);
    UiLayout ui;
    layout_ui(world(), {2560, 1440}, ui); // twice the reference size
    EXPECT_EQ(order(ui),
              (std::vector<std::string>{"Hud", "Hud/Panel", "Hud/Panel/Group/Icon", "Top/Cover"}));
    // the canvas's own rect spans the window
    EXPECT_EQ(item(ui, "Hud").box.size, glm::vec2(2560, 1440));
    // the panel hangs from the top-left corner, 10 units in, in pixels at scale 2
    const UiItem& panel = item(ui, "Hud/Panel");
    // The offset of 10 right and 10 down doubles to (20, 20), and 200 by 100 units become 400 by
    // 200 pixels.
    EXPECT_EQ(panel.box.pos, glm::vec2(20, 20));
    EXPECT_EQ(panel.box.size, glm::vec2(400, 200));
    EXPECT_FLOAT_EQ(panel.scale, 2);
    // an object without a Rect passes its parent's box on: the icon sits in the panel's
    // bottom-right corner
    const UiItem& icon = item(ui, "Hud/Panel/Group/Icon");
    // The panel ends at (420, 220); an icon of 40 by 20 pixels set into that corner starts at
    // (380, 200).
    EXPECT_EQ(icon.box.pos, glm::vec2(380, 200));
    EXPECT_EQ(icon.box.size, glm::vec2(40, 20));

    // Switching the panel off takes the icon below it away too. The same ui is passed again, so
    // the new layout has to replace the old items, not add to them.
    world().find_any("Panel")->set_active(false);
    layout_ui(world(), {2560, 1440}, ui);
    EXPECT_EQ(order(ui), (std::vector<std::string>{"Hud", "Top/Cover"}));
}

// In a 1280 by 720 window Play covers x 540 to 740 and y 310 to 410, Locked is centred on (240,
// 360), and Inside is centred on (640, 110) within a Frame that has no Image. Modal is the last
// child, so once active it is drawn over the others.
const char* kButtons = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [{"type": "Rect", "size": [200, 100]}, {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "Rect", "size": [100, 40]}, {"type": "Text", "text": "Play"}]}]},
    {"name": "Locked", "components": [{"type": "Rect", "size": [100, 100], "anchored_position": [-400, 0]},
      {"type": "Image"}, {"type": "Button", "usable": false}]},
    {"name": "Frame", "components": [{"type": "Rect", "size": [600, 300], "anchored_position": [0, 250]}],
     "children": [{"name": "Inside", "components": [{"type": "Rect", "size": [100, 100]}, {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Modal", "active": false, "components": [
      {"type": "Rect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}, {"type": "Image"}]}
  ]}
]})";

TEST_F(UiLayoutWorld, TouchesReachTheTopmostButtonThroughItsOwnPartsOnly) {
    load(kButtons);
    UiLayout ui;
    layout_ui(world(), {1280, 720}, ui);
    auto button_of = [&](const char* name) {
        return world().find_any(name)->get_component<Button>();
    };
    EXPECT_EQ(button_at(ui, {640, 360}), button_of("Play"));   // on its label
    // Five pixels in from the button's top-left corner, well outside the label, which covers x 590
    // to 690 and y 340 to 380.
    EXPECT_EQ(button_at(ui, {545, 315}), button_of("Play"));   // on its own image
    EXPECT_EQ(button_at(ui, {500, 360}), nullptr);             // beside it
    EXPECT_EQ(button_at(ui, {240, 360}), nullptr);             // an unusable button takes no touch
    EXPECT_EQ(button_at(ui, {640, 110}), button_of("Inside")); // a plain frame does not block
    // Modal has an Image but no Button, so the touch ends there and does not fall through to Play.
    // button_at sees just the layout, hence the new one before asking.
    world().find_any("Modal")->set_active(true);
    layout_ui(world(), {1280, 720}, ui);
    EXPECT_EQ(button_at(ui, {640, 360}), nullptr); // a panel drawn over it keeps the touch
}

} // namespace
