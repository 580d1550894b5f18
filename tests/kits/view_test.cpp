// The view: look input turning the pivot, the head bob's eye point, the body's shapes in
// third person, the weapon sway, and the shift of the world's origin.
#include "camera/CameraControl.h"
#include "kit_fixture.h"
#include "kits/fps/AimingRig.h"
#include "kits/fps/BodyModel.h"
#include "kits/fps/HeadBob.h"
#include "kits/fps/OriginShifter.h"
#include "kits/fps/WeaponSway.h"
#include "platform/math/euler.h"
#include "platform/nav/nav_world.h"
#include "platform/visual/model.h"
#include "platform/visual/shape.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

using View = KitTest;

TEST_F(View, LookInputTurnsThePivotAndPitchStaysWithinItsLimits) {
    arena();
    Transform& pivot = look->transform();
    hold(Control::Look, 15, 5); // 2 degrees a unit
    frames(1);
    EXPECT_FLOAT_EQ(look->yawAngle, 30);
    EXPECT_FLOAT_EQ(look->pitchAngle, 10);
    EXPECT_FLOAT_EQ(look->yawDelta, 30);
    // Pitch counts upwards in the look angles, while a positive turn about x tips the view down,
    // hence the minus. The dot product is compared without its sign because a quaternion and its
    // negative are the same rotation.
    glm::quat want = euler_to_quat({-10, 30, 0});
    EXPECT_NEAR(std::fabs(glm::dot(pivot.rotation(), want)), 1, 1e-5f);
    // The look is still held, so 20 more frames add 600 degrees of yaw and 200 of pitch: yaw runs
    // from 30 to 630 and wraps to 270, while pitch stops at its limit of 80.
    frames(20);
    EXPECT_FLOAT_EQ(look->pitchAngle, 80);
    EXPECT_NEAR(look->yawAngle, 270, 1e-3f); // 630 wrapped
    // While the camera orbits, the angles run on and the pivot is left to the camera (it
    // keeps its turn on the body, which faces the view's yaw).
    look->orbitMode = true;
    glm::quat held = pivot.local_rotation();
    frames(1);
    EXPECT_NEAR(look->yawAngle, 300, 1e-3f);
    EXPECT_NEAR(std::fabs(glm::dot(pivot.local_rotation(), held)), 1, 1e-6f);
}

// The aiming factor counts only while zoomed: 0.5 leaves an unzoomed look at full speed. Inverting
// flips the pitch and leaves the yaw as it is.
TEST_F(View, ThePlayersStyleInvertsTheLookAndScalesItWhileAiming) {
    struct Case {
        bool invert;
        float ads;
        bool zoomed;
        glm::vec2 turn; // for a look of (1, 1), in look speeds: the rig's, or its zoomed one
    } cases[] = {
        {false, 1, false, {1, 1}},         {true, 1, false, {1, -1}}, {false, 0.5f, false, {1, 1}},
        {false, 0.5f, true, {0.5f, 0.5f}}, {true, 2, true, {2, -2}},
    };
    for (const Case& c : cases) {
        // Lets go of the Zoom and Look held by the case before, which would otherwise turn the
        // view of the new arena during its first frames.
        world().input().clear();
        arena();
        std::string err;
        ASSERT_TRUE(world().input().set_style("invert-look", c.invert ? "on" : "off", err));
        ASSERT_TRUE(world().input().set_style("aim-down-sights", std::to_string(c.ads), err));
        // Zoom gets a frame of its own before the look begins, so that the single frame of look is
        // read with the zoom already on.
        if (c.zoomed) {
            hold(Control::Zoom, 1);
            frames(1);
            ASSERT_TRUE(look->zoomed);
        }
        hold(Control::Look, 1, 1);
        frames(1);
        float speed = c.zoomed ? look->zoomSensitivity : look->sensitivity;
        // For the last case, inverted with a factor of 2, one look unit gives a yaw of 2 and a
        // pitch of -2 times the zoomed sensitivity.
        EXPECT_FLOAT_EQ(look->yawAngle, c.turn.x * speed);
        EXPECT_FLOAT_EQ(look->pitchAngle, c.turn.y * speed);
    }
    std::string err;
    // A refused value is reported twice over: the call returns false and the message names the
    // choices the option takes.
    EXPECT_FALSE(world().input().set_style("assist", "max", err));
    EXPECT_EQ(err, "input assist takes off, low or high, not 'max'");
}

TEST_F(View, ThePlayerPlacedTurnedLooksTheWayItWasTurned) {
    // Loaded by hand because arena() places the player without a rotation. The fixture's own
    // pointers are not filled in this way, so the character is looked up below.
    load(R"({"objects": [{"prefab": "FPSPlayer", "name": "FPS Player", "rotation": [0, 90, 0]},
        {"name": "Floor", "position": [0, -0.5, 0], "components": [
          {"type": "BoxCollider", "size": [40, 1, 40]}]}]})");
    frames(2);
    auto* character = world().find("FPS Player")->get_component<PlayerCharacter>();
    EXPECT_NEAR(character->look->yawAngle, 90, 1e-3f);
    EXPECT_NEAR(character->viewCamera->forward().x, 1, 1e-4f);
}

TEST_F(View, TheHeadBobPutsTheEyesAtTheStancesHeightAndBobsWhileWalking) {
    arena();
    auto* rig = world().main_camera()->get_component<CameraControl>();
    auto* bob = player->get_component<HeadBob>();
    frames(5);
    EXPECT_FLOAT_EQ(rig->dampOriginY, 1.6f);
    EXPECT_EQ(rig->dampOriginX, 0.0f);
    EXPECT_EQ(rig->bobAngles, glm::vec3(0.0f));
    hold(Control::Move, 0, 1);
    // Low starts above and high below any eye height to be expected, so the first frame replaces
    // both. The walk has to last long enough for the bob to reach its extremes on either side.
    float low = 10, high = -10, side = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        low = std::min(low, rig->dampOriginY);
        high = std::max(high, rig->dampOriginY);
        side = std::max(side, std::fabs(rig->dampOriginX));
    }
    EXPECT_FLOAT_EQ(bob->strength, 1);
    // Frames sample the bob at steps and may miss its exact peak, which the 2 mm of tolerance
    // takes up.
    EXPECT_NEAR(high - 1.6f, bob->bobHeight, 2e-3f);
    EXPECT_NEAR(1.6f - low, bob->bobHeight, 2e-3f);
    EXPECT_NEAR(side, bob->bobSide, 2e-3f);
    release(Control::Move);
    // The bob has to fade out after the stop before the eyes are back at exactly the standing
    // height.
    frames(30);
    EXPECT_FLOAT_EQ(rig->dampOriginY, 1.6f);
    // The camera follows: the eyes 1.6 m over the feet.
    EXPECT_NEAR(character->viewCamera->position().y - pos().y, 1.6f, 1e-3f);
}

TEST_F(View, LookInputSwaysTheWeaponAgainstTheTurnAndItSettlesBack) {
    arena();
    auto* aiming = player->get_component<AimingRig>();
    SceneObject* weapons = character->weaponRoot.get();
    // Taken before any look input, as the offsets below are measured from this resting place.
    glm::vec3 rest = weapons->transform().local_position();
    hold(Control::Look, 2, 0);
    frames(30);
    // A look of 2 units at 0.01 m each gives 0.02 m, negative because the weapon lags behind a
    // turn to the right. The same offset is then followed from the aiming rig through the sway
    // component to the transform of the weapon root.
    EXPECT_NEAR(aiming->weaponSide, -0.02f, 1e-3f); // 0.01 m per unit, held back
    EXPECT_NEAR(weapons->get_component<WeaponSway>()->sideOffset, -0.02f, 2e-3f);
    EXPECT_NEAR(weapons->transform().local_position().x - rest.x, -0.02f, 2e-3f);
    release(Control::Look);
    frames(90);
    EXPECT_NEAR(weapons->transform().local_position().x, rest.x, 1e-4f);
}

TEST_F(View, InThirdPersonTheFullBodyShowsAndTheFirstPersonWeaponsHide) {
    arena();
    auto* body = motor->bodyObject->get_component<BodyModel>();
    auto* torso = world().find("FPS Player/Body/Torso")->get_component<Shape>();
    frames(2);
    auto* gun_model = gun().object().get_component<Model>();
    ASSERT_NE(gun_model, nullptr);
    EXPECT_FALSE(torso->enabled());
    EXPECT_TRUE(gun_model->enabled());
    // One tap switches the view once. The body model's display states are checked along with the
    // torso and gun components, so a state that is set but not carried out on the shapes would
    // show.
    tap(Control::CameraToggle);
    EXPECT_TRUE(world().main_camera()->get_component<CameraControl>()->thirdPersonActive);
    EXPECT_EQ(body->fullBodyMesh, MeshDisplay::Drawn);
    EXPECT_EQ(body->firstPersonMesh, MeshDisplay::Hidden);
    EXPECT_TRUE(torso->enabled());
    EXPECT_FALSE(gun_model->enabled());
}

TEST_F(View, FarFromTheOriginTheWorldShiftsBackUnderThePlayer) {
    arena({0, 0, 0}, soldier_at("Soldier", {3, 0, 10}, R"({"SoldierBrain": {"speed": 0}})"));
    auto* shifter = player->add_component<OriginShifter>();
    // Below the 17 m of the move further down, and well above the player's starting distance of 0,
    // so the first frames must not shift anything.
    shifter->threshold = 15;
    frames(2);
    EXPECT_EQ(shifter->lastRecenterTime, 0.0f);
    player->transform().set_position({12, 0, 12}); // 17 m out
    frames(1);
    EXPECT_FLOAT_EQ(shifter->lastRecenterTime, now());
    EXPECT_NEAR(pos().x, 0, 1e-4f);
    EXPECT_NEAR(pos().z, 0, 1e-4f);
    glm::vec3 floor = world().find("Floor")->transform().position();
    // Everything moves by what brings the player to the origin, here -12 on x and z: the floor
    // goes from 0 to -12 and the soldier from (3, 10) to (-9, -2).
    EXPECT_NEAR(floor.x, -12, 1e-4f);
    glm::vec3 s = world().find("Soldier")->transform().position();
    EXPECT_NEAR(s.x, -9, 0.05f);
    EXPECT_NEAR(s.z, -2, 0.05f);
    // The mesh moved with the floor: the soldier still stands on it.
    glm::vec3 on;
    EXPECT_TRUE(NavWorld::of(world())->sample_position(s, 0.5f, on));
    // The floor now spans -32 to 8 on both axes. This point lies on it only after the shift, and
    // (15, 15) only before it, so a mesh left behind would fail both checks.
    EXPECT_TRUE(
        NavWorld::of(world())->sample_position({-25, 0, -25}, 0.5f, on)); // floor's far corner
    EXPECT_FALSE(NavWorld::of(world())->sample_position({15, 0, 15}, 0.5f, on));
}

TEST_F(View, TheUseRayShowsTheIconForAnAgentWithinReach) {
    // The first case passes on both counts, and each of the others changes one thing: the distance
    // in the second, the layer in the third.
    struct Case {
        float z;
        int layer;
        bool shown;
    } cases[] = {{2, 13, true}, {3, 13, false}, {2, 0, false}};
    for (const Case& c : cases) {
        arena({0, 0, 0}, R"({"name": "Agent", "layer": )" + std::to_string(c.layer) +
                             R"(, "position": [0, 0, )" + std::to_string(c.z) +
                             R"(], "components": [
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "AI", "followOnUse": true}]})");
        frames(2);
        EXPECT_EQ(character->useIconShown, c.shown) << c.z << " m on layer " << c.layer;
        // The target has to be empty whenever the icon is hidden, not merely left at an agent seen
        // earlier.
        EXPECT_EQ(character->useTarget.get(), c.shown ? world().find("Agent") : nullptr);
    }
}

} // namespace
