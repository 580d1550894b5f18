#include <gtest/gtest.h>

#include "kits/minimap/MinimapIcon.h"
#include "kits/minimap/minimap_pictures.h"
#include "platform/engine/camera.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// A HUD minimap of 200 x 200 units in the top right corner of a 1280 x 720 canvas, its camera
// looking down on 40 x 40 m round the player at the origin; soldiers here and there.
const char* kLevel = R"({"objects": [
  {"name": "FPS Player", "tag": "Player"},
  {"name": "MapCamera", "id": "cam", "position": [0, 30, 0], "rotation": [90, 0, 0],
   "components": [{"type": "Camera", "orthographic": true, "orthographic_size": 20, "aspect": 1}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Minimap", "id": "map", "components": [
      {"type": "Rect", "size": [200, 200], "anchor_min": [1, 1], "anchor_max": [1, 1],
       "anchored_position": [-120, -120]},
      {"type": "Image"},
      {"type": "MinimapView", "mapCamera": "cam", "playerIcon": "icon"}],
     "children": [{"name": "PlayerIcon", "id": "icon",
                   "components": [{"type": "Rect", "size": [10, 10]}, {"type": "Image"}]}]}
  ]},
  {"name": "Ahead", "position": [0, 0, 10], "components": [{"type": "MinimapIcon"}]},
  {"name": "Right", "position": [10, 0, 0],
   "components": [{"type": "MinimapIcon", "color": [0, 1, 0, 1], "size": 20}]},
  {"name": "Edge", "position": [19.9, 0, 0], "components": [{"type": "MinimapIcon"}]},
  {"name": "Far", "position": [0, 0, 25], "components": [{"type": "MinimapIcon"}]},
  {"name": "Fallen", "position": [-5, 0, 0], "components": [{"type": "MinimapIcon", "shown": false}]},
  {"name": "Drawn", "position": [-5, 0, 5], "components": [{"type": "MinimapIcon", "icon": "icon"}]}
]})";

void expect_near(glm::vec2 got, glm::vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

class MinimapMarksTest : public WorldTest {
protected:
    void SetUp() override {
        load(kLevel);
        frames(1);
        layout_ui(world(), {1280, 720}, ui);
    }
    UiLayout ui;
};

TEST_F(MinimapMarksTest, IconsAreMarkedWhereTheViewPlacedThemInsideTheMap) {
    std::vector<MinimapPicture> pics = minimap_pictures(world(), ui);
    ASSERT_EQ(pics.size(), 1u);
    const MinimapPicture& p = pics[0];
    EXPECT_EQ(p.box.pos, glm::vec2(1060, 20));
    EXPECT_EQ(p.box.size, glm::vec2(200, 200));
    EXPECT_EQ(p.camera, world().find_any("MapCamera")->get_component<Camera>());
    // Ahead (north, up the map), Right (east) in its own colour and size, and Edge cut by the
    // map's border; Far is off the map, Fallen hidden, Drawn has an object of its own.
    ASSERT_EQ(p.marks.size(), 3u);
    expect_near(p.marks[0].box.pos, {1154, 64}); // centre 1160, 120 - 50
    expect_near(p.marks[0].box.size, {12, 12});
    expect_near(p.marks[1].box.pos, {1200, 110});
    expect_near(p.marks[1].box.size, {20, 20});
    EXPECT_EQ(p.marks[1].color, glm::vec4(0, 1, 0, 1));
    EXPECT_NEAR(p.marks[2].box.size.x, 6.5f, 0.01f); // its centre 0.5 px inside the border
    // the player's icon is drawn again over the view
    ASSERT_EQ(p.over.size(), 1u);
    EXPECT_EQ(p.over[0]->object->name(), "PlayerIcon");
}

TEST_F(MinimapMarksTest, AMapThatIsNotLaidOutOrHasNoCameraIsNotDrawn) {
    world().find_any("Canvas/Minimap")->set_active(false);
    layout_ui(world(), {1280, 720}, ui);
    EXPECT_TRUE(minimap_pictures(world(), ui).empty());
    world().find_any("Canvas/Minimap")->set_active(true);
    world().destroy(world().find_any("MapCamera"));
    frames(1);
    layout_ui(world(), {1280, 720}, ui);
    EXPECT_TRUE(minimap_pictures(world(), ui).empty());
}

TEST(MinimapIntersect, KeepsTheCommonPartAndNothingWhenApart) {
    PixelBox a{{0, 0}, {10, 10}};
    PixelBox common = intersect(a, {{5, 8}, {10, 10}});
    EXPECT_EQ(common.pos, glm::vec2(5, 8));
    EXPECT_EQ(common.size, glm::vec2(5, 2));
    EXPECT_EQ(intersect(a, {{20, 20}, {5, 5}}).size, glm::vec2(0, 0));
}

} // namespace
