// What the rig finds at set-up, and what it does when the scene lacks a part.
#include "camera_rig.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

using RigSetUp = CameraRig;

// Set-up happens within the first step, so the fields are filled with other values beforehand to
// show that it overwrites them.
TEST_F(RigSetUp, FindsThePlayersPartsAndStartsTheOrbitState) {
    rig->weaponObj = world().find("Body"); // corrected from the player character
    // Both distances start above zero; otherwise the zeros expected after the step would prove
    // nothing.
    rig->zoomDistance = 3;
    rig->currentDistance = 2;
    rig->offset = {0.5f, 1};
    step();
    EXPECT_EQ(rig->myTransform.get(), cam);
    EXPECT_EQ(rig->mainCameraTransform.get(), cam);
    EXPECT_EQ(rig->playerObjTransform.get(), &player->transform());
    EXPECT_EQ(rig->weaponObj.get(), weapons);
    EXPECT_EQ(rig->PlayerCharacterComponent.get(), character);
    EXPECT_EQ(rig->PlayerMotorComponent.get(), motor);
    EXPECT_EQ(rig->AimingRigComponent.get(), aiming);
    EXPECT_EQ(rig->InputComponent.get(), input);
    EXPECT_EQ(rig->LookControllerComponent.get(), look);
    EXPECT_EQ(rig->WeaponSwayComponent.get(), sway);
    EXPECT_EQ(rig->BodyModelComponent.get(), body);
    EXPECT_EQ(rig->AnimationComponent.get(), clips);
    // An OriginShifter is optional: its reference stays empty and the log checked at the end stays
    // empty too.
    EXPECT_FALSE(rig->OriginShifterComponent);
    EXPECT_EQ(rig->zoomDistance, 0.0f);
    EXPECT_EQ(rig->currentDistance, 0.0f);
    EXPECT_EQ(rig->offsetAmt, glm::vec2(0.5f, 1));
    EXPECT_TRUE(take_log().empty());
}

// The spare rig is given no playerObj or weaponObj, yet holds the same ones as the main camera's
// rig after one step.
TEST_F(RigSetUp, ARigOffTheMainCameraTakesItsPlayer) {
    SceneObject* spare_pivot = world().create_object("Spare Pivot");
    spare_pivot->add_component<LookController>();
    SceneObject* spare = world().create_object("Spare", spare_pivot);
    auto* other = spare->add_component<CameraControl>();
    other->set_sight_cast(casts.fn());
    step();
    EXPECT_EQ(other->playerObj.get(), player);
    EXPECT_EQ(other->weaponObj.get(), weapons);
}

TEST_F(RigSetUp, SceneWithoutAPartIsNamedAndTheCameraStays) {
    // With the player moved away, a rig that still followed would visibly change the camera
    // position.
    player->transform().set_position({9, 0, 9});
    world().destroy(motor);
    glm::vec3 seen = cam->position();
    step(3);
    EXPECT_EQ(cam->position(), seen);
    // Three frames leave one line in the log, so the message is not repeated per frame. The size
    // is asserted before log[0] is read.
    auto log = take_log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "CameraControl on 'Pivot/Main Camera': no PlayerMotor on the player "
                      "object; the camera stays where it is");
}

TEST_F(RigSetUp, PlayerRemovedDuringPlayStopsTheCamera) {
    // These frames let set-up finish first, so the player is lost from a running rig rather than
    // absent from the start.
    step(5);
    world().destroy(player);
    glm::vec3 seen = cam->position();
    step(5);
    EXPECT_EQ(cam->position(), seen);
    // Destroying the object empties the reference instead of leaving it pointing at a removed
    // player.
    EXPECT_FALSE(rig->playerObj);
}

} // namespace
