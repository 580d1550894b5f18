// The kit fields the camera reads and writes, as scene files and scripts name them.
#include <gtest/gtest.h>

#include "kits/fps/BodyModel.h"
#include "kits/fps/PlayerCharacter.h"
#include "kits/fps/PlayerMotor.h"
#include "kits/touch/TouchInput.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

using KitFields = WorldTest;

TEST_F(KitFields, SceneFileSetsEveryFieldTheCameraUses) {
    // The player refers to "weapons" and "body" before either object appears in the list, so the
    // checks below pass only if load resolves references to later objects.
    load(R"({"objects": [
      {"name": "Player", "id": "player", "components": [
        {"type": "PlayerCharacter", "weaponRoot": "weapons", "detachedFromRoot": true,
         "isZoomed": true, "inventory": "weapons"},
        {"type": "PlayerMotor", "bodyObject": "body", "rootObject": null, "leanOffset": 0.5,
         "leanAmount": 1, "strafeInput": -1, "isSprinting": true, "isMoving": true,
         "fallDistance": 2, "isJumping": true},
        {"type": "PlayerInput", "cameraToggleDown": true, "cameraToggleHeld": true,
         "moveAxisX": 1, "moveAxisY": -1, "fireHeld": true, "grenadeHeld": true},
        {"type": "AimingRig", "strafeRollSprint": 1, "strafeRollWalk": 2, "lookRollNormal": 3,
         "lookRollSlowMotion": 4, "lookRollSwim": 5, "rollReturnRate": 6,
         "rollReturnRateSwim": 7, "weaponSide": 8, "weaponRaise": 9, "weaponDip": 10},
        {"type": "OriginShifter", "lastRecenterTime": 3}]},
      {"name": "Pivot", "components": [
        {"type": "LookController", "yawAngle": 10, "pitchAngle": 20, "recoilPitch": 1,
         "recoilYaw": 2, "yawDelta": 3, "yawRotation": [0, 90, 0], "pitchRotation": [0, 0, 0],
         "baseRotation": [0, 0, 0, 1], "lastMovedTime": 4, "orbitMode": true, "idleOrbit": true}]},
      {"name": "Weapons", "id": "weapons", "components": [
        {"type": "WeaponSway", "sideOffset": 1, "raiseOffset": 2},
        {"type": "WeaponInventory", "offhandThrowing": true}]},
      {"name": "Body", "id": "body", "components": [
        {"type": "BodyModel", "firstPersonMesh": "Hidden", "fullBodyMesh": "Drawn",
         "bodyWeaponMesh": "ShadowsOnly", "viewSwitchTime": 5}]},
      {"name": "Touch", "components": [
        {"type": "TouchInput", "axes": [{"name": "Mouse Scroll Wheel", "value": 0.5}]}]}
    ]})");
    auto* player = world().find("Player");
    auto* character = player->get_component<PlayerCharacter>();
    EXPECT_EQ(character->weaponRoot.get(), world().find("Weapons"));
    // The same id "weapons" gave an object for weaponRoot, but here it has to reach the
    // WeaponInventory component on that object. The assert stops the test before the next line
    // would dereference an empty reference.
    ASSERT_TRUE(character->inventory);
    EXPECT_TRUE(character->inventory->offhandThrowing);
    auto* motor = player->get_component<PlayerMotor>();
    EXPECT_EQ(motor->bodyObject.get(), world().find("Body"));
    // A null in the scene leaves the reference empty, and an empty reference tests as false.
    EXPECT_FALSE(motor->rootObject);
    EXPECT_FLOAT_EQ(motor->fallDistance, 2);
    auto* body = world().find("Body")->get_component<BodyModel>();
    // Mesh display modes are written in the scene as the enumerator's name, not as a number.
    EXPECT_EQ(body->firstPersonMesh, MeshDisplay::Hidden);
    EXPECT_EQ(body->fullBodyMesh, MeshDisplay::Drawn);
    auto* touch = world().find("Touch")->get_component<TouchInput>();
    EXPECT_FLOAT_EQ(touch->axis("Mouse Scroll Wheel"), 0.5f);
}

TEST_F(KitFields, TouchAxesByName) {
    // Built directly, without a scene object or a loaded scene, so the axis lookup can't depend on
    // either.
    TouchInput touch;
    EXPECT_EQ(touch.axis("Mouse Scroll Wheel"), 0.0f);
    // An unknown name reads as 0 and must not be stored by the lookup: a stored entry would make
    // the final count 3 instead of 2.
    EXPECT_EQ(touch.axis("no such axis"), 0.0f);
    touch.set_axis("Mouse Scroll Wheel", -1);
    // A name not used before is added on its first write. Both written values are exact in binary,
    // so plain equality holds below.
    touch.set_axis("Pinch", 0.25f);
    EXPECT_EQ(touch.axis("Mouse Scroll Wheel"), -1.0f);
    EXPECT_EQ(touch.axis("Pinch"), 0.25f);
    EXPECT_EQ(touch.axes.size(), 2u); // the existing axis was written, not added again
}

} // namespace
