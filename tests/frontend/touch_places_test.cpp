// A saved touch layout applied to the interface: each on-screen control where the layout puts
// it, with what it holds, at its opacity; touches reach it there; a stored layout out of range
// is used as its nearest, and one that is not custom changes nothing.
#include <gtest/gtest.h>

#include "platform/frontend/input_mapper.h"
#include "platform/frontend/touch_places.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/ui/button.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

void expect_near(glm::vec2 a, glm::vec2 b, float within = 0.01f) {
    EXPECT_NEAR(a.x, b.x, within);
    EXPECT_NEAR(a.y, b.y, within);
}

// As the HUD has them: a fire button at the lower right holding an icon and its word, and the
// stick's area over the lower left.
const char* kHud = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [{"type": "Rect", "size": [0, 0], "anchor_min": [0, 0],
      "anchor_max": [0.36, 0.48]}, {"type": "StickArea"}]},
    {"name": "Fire", "components": [{"type": "Rect", "size": [100, 100],
      "anchored_position": [-80, 80], "anchor_min": [1, 0], "anchor_max": [1, 0]},
      {"type": "Image"}, {"type": "Button", "control": "fire"}], "children": [
      {"name": "Icon", "components": [{"type": "Rect", "size": [40, 40],
        "anchored_position": [0, 10]}, {"type": "Image"}]},
      {"name": "Label", "components": [{"type": "Rect", "size": [100, 26],
        "anchored_position": [0, -26]}, {"type": "Text", "text": "FIRE", "font_size": 24}]}]}
  ]}
]})";

constexpr glm::vec2 kWindow{1280, 720};

class TouchPlacesTest : public WorldTest {
protected:
    void SetUp() override { load(kHud); }
    UiLayout laid_out(const TouchLayout& l, float px_per_point = 1, Insets cutouts = {}) {
        UiLayout ui;
        ui.touch = l;
        ui.px_per_point = px_per_point;
        layout_ui(world(), kWindow, ui, cutouts);
        return ui;
    }
    const UiItem* item(const UiLayout& ui, const char* name) {
        return ui.find(world().find_any(name));
    }
    static size_t index(const char* control) {
        return static_cast<size_t>(touch_control_index(control));
    }
};

TEST_F(TouchPlacesTest, ACustomLayoutMovesEachControlWithAllItHoldsAndTouchesFindItThere) {
    UiLayout as_built = laid_out(TouchLayout{});
    TouchLayout l;
    l.custom = true;
    l.opacity = 0.5f;
    l.places[index("fire")] = {{0.25f, 0.5f}, 150};
    l.places[index("move")] = {{0.75f, 0.6f}, 200};
    UiLayout ui = laid_out(l);

    const UiItem* fire = item(ui, "Fire");
    ASSERT_NE(fire, nullptr);
    expect_near(fire->box.centre(), glm::vec2(320, 360));
    EXPECT_EQ(fire->box.size, glm::vec2(150, 150));
    EXPECT_FLOAT_EQ(fire->opacity, 0.5f);
    // the icon keeps its place on the button, half as large again with it
    const UiItem* icon = item(ui, "Icon");
    const UiItem* icon_before = item(as_built, "Icon");
    const UiItem* fire_before = item(as_built, "Fire");
    EXPECT_EQ(icon->box.pos - fire->box.pos, (icon_before->box.pos - fire_before->box.pos) * 1.5f);
    EXPECT_EQ(icon->box.size, icon_before->box.size * 1.5f);
    EXPECT_FLOAT_EQ(icon->opacity, 0.5f);
    ASSERT_NE(item(ui, "Label"), nullptr);
    EXPECT_FLOAT_EQ(item(ui, "Label")->scale, 1.5f);
    // the stick's area keeps its shape, its short side the place's size
    const UiItem* stick = item(ui, "Stick");
    glm::vec2 was = item(as_built, "Stick")->box.size;
    EXPECT_FLOAT_EQ(stick->box.size.y, 200);
    EXPECT_FLOAT_EQ(stick->box.size.x, 200 * was.x / was.y);
    expect_near(stick->box.centre(), glm::vec2(960, 432));

    // a touch reaches the button where it is drawn, and no longer where it was
    EXPECT_EQ(button_at(ui, {320, 360}), world().find_any("Fire")->get_component<Button>());
    EXPECT_EQ(button_at(ui, fire_before->box.centre()), nullptr);
    InputMapper mapper;
    mapper.set_window(kWindow);
    mapper.finger(1, PointerPhase::Down, {960, 432}, ui);
    EXPECT_TRUE(mapper.stick().active);
}

TEST_F(TouchPlacesTest, ALayoutNotCustomLeavesTheInterfaceAsItPlacedIt) {
    UiLayout plain;
    layout_ui(world(), kWindow, plain);
    TouchLayout l; // places that mean nothing while it is not custom
    l.opacity = 0.3f;
    l.places[index("fire")] = {{0.1f, 0.1f}, 300};
    UiLayout ui = laid_out(l);
    ASSERT_EQ(ui.items.size(), plain.items.size());
    for (size_t i = 0; i < ui.items.size(); ++i) {
        EXPECT_EQ(ui.items[i].box.pos, plain.items[i].box.pos) << ui.items[i].object->path();
        EXPECT_EQ(ui.items[i].box.size, plain.items[i].box.size);
        EXPECT_EQ(ui.items[i].opacity, 1);
    }
}

TEST_F(TouchPlacesTest, AStoredLayoutOutOfRangeIsUsedAsItsNearestAndStaysInTheSafeArea) {
    MemoryPrefs prefs;
    Log log;
    CaptureLogSink lines;
    log.add_sink(&lines);
    prefs.set("TouchPhoneCustom", 7);
    prefs.set("TouchPhoneOpacity", 5);
    prefs.set("TouchPhoneFireX", 5000);
    prefs.set("TouchPhoneFireY", -20);
    prefs.set("TouchPhoneFireSize", 10);
    TouchLayout l = read_touch_layout(prefs, log, DeviceShape::Phone);
    EXPECT_TRUE(l.custom);
    EXPECT_FLOAT_EQ(l.opacity, 0.2f);
    EXPECT_EQ(lines.take().size(), 5u); // each told once

    // two window pixels a point, and a notch on the right
    UiLayout ui = laid_out(l, 2, Insets{0, 0, 60, 0});
    const UiItem* fire = item(ui, "Fire");
    EXPECT_EQ(fire->box.size, glm::vec2(44 * 2));
    EXPECT_FLOAT_EQ(fire->box.pos.x + fire->box.size.x, 1280 - 60);
    EXPECT_FLOAT_EQ(fire->box.pos.y, 0);
    EXPECT_FLOAT_EQ(fire->opacity, 0.2f);
    // made smaller than the interface sets it, the button keeps its icon and drops its word
    EXPECT_NE(item(ui, "Icon"), nullptr);
    EXPECT_EQ(item(ui, "Label"), nullptr);
}

} // namespace
