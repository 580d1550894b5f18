// The minimap view placing icons through its camera and the map's rectangle, a dead
// soldier's icon, and the touch axes fed from the scroll control.
#include "kit_fixture.h"
#include "kits/minimap/MinimapIcon.h"
#include "kits/minimap/MinimapView.h"
#include "kits/touch/TouchInput.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

using Minimap = KitTest;

// A camera 30 m up looking down, seeing 40 m across (orthographic, square), over a map of
// 200 x 100 interface units; and a soldier 10 m ahead of the player, 5 m to its right.
const char* kMap = R"(
  {"name": "MapCamera", "id": "mapcam", "position": [0, 30, 0], "rotation": [90, 0, 0],
   "components": [{"type": "Camera", "orthographic": true, "orthographic_size": 20, "aspect": 1}]},
  {"name": "Map", "components": [
     {"type": "Rect", "size": [200, 100]},
     {"type": "MinimapView", "mapCamera": "mapcam", "playerIcon": "playericon"}],
   "children": [{"name": "PlayerIcon", "id": "playericon", "components": [{"type": "Rect"}]}]},
  {"prefab": "Soldier", "name": "Soldier", "position": [5, 0, 10], "fields": {"SoldierBrain": {"speed": 0}}})";

TEST_F(Minimap, IconsGoWhereTheMapCameraSeesThem) {
    arena({-4, 0, 2}, kMap);
    world().find("Soldier")->get_component<SoldierBrain>()->set_enabled(false);
    frames(2);
    // Viewport x = 0.5 + x / 40, y = 0.5 + z / 40 (looking down, forward is +z on the map);
    // on the map: (vx - 0.5) x 200, (vy - 0.5) x 100.
    auto* icon = world().find("Map/PlayerIcon")->get_component<Rect>();
    EXPECT_NEAR(icon->anchored_position.x, -4 / 40.0f * 200, 1e-3f);
    EXPECT_NEAR(icon->anchored_position.y, 2 / 40.0f * 100, 1e-3f);
    auto* soldier = world().find("Soldier")->get_component<MinimapIcon>();
    EXPECT_NEAR(soldier->mapPosition.x, 5 / 40.0f * 200, 0.2f);
    EXPECT_NEAR(soldier->mapPosition.y, 10 / 40.0f * 100, 0.2f);
}

TEST_F(Minimap, ADeadSoldiersIconIsHiddenAtOnceAndALivingOneKeepsIt) {
    arena({0, 0, 0}, soldier_at("Alive", {3, 0, 10}) + "," + soldier_at("Dead", {-3, 0, 10}));
    frames(1);
    world().find("Dead")->get_component<SoldierHealth>()->ApplyDamage(100);
    EXPECT_FALSE(world().find("Dead")->get_component<MinimapIcon>()->shown);
    EXPECT_TRUE(world().find("Alive")->get_component<MinimapIcon>()->shown);
}

using Touch = KitTest;

TEST_F(Touch, TheScrollWheelAxisFollowsTheScrollControlAndKeepsAValueSetOtherwise) {
    arena();
    auto* touch = player->get_component<TouchInput>();
    hold(Control::Scroll, 0.3f);
    frames(1);
    EXPECT_FLOAT_EQ(touch->axis("Mouse Scroll Wheel"), 0.3f);
    touch->set_axis("Mouse Scroll Wheel", -1); // a pinch, say
    frames(3);
    EXPECT_FLOAT_EQ(touch->axis("Mouse Scroll Wheel"), -1);
    release(Control::Scroll);
    frames(1);
    EXPECT_FLOAT_EQ(touch->axis("Mouse Scroll Wheel"), 0);
    touch->set_axis("Pinch", 2);
    EXPECT_FLOAT_EQ(touch->axis("Pinch"), 2);
    EXPECT_FLOAT_EQ(touch->axis("Unknown"), 0);
}

} // namespace
