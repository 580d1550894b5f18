/*
 * Moves the camera with the player and works out the weapon's dip on landing. on_start looks up
 * the player's parts once; after that on_frame gathers them into a Rig each frame and does nothing
 * if a required one is absent. steer runs only while time advances: it lets follow compute the
 * eased anchor camPos, then hands over to the first-person or third-person step. landing_dip runs
 * after it, even when steer was skipped. The state between frames lives in the public fields,
 * which describe registers by name.
 */
#include "camera/CameraControl.h"

#include <cmath>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/math/move_towards.h"
#include "platform/math/smooth_damp.h"

namespace outpost {

// The lookups build on each other, so their order matters: the player comes from the main camera's
// rig, the weapon root from the player's character, the sway from that weapon root, and the body
// model from the motor's body object. The look controller is taken from the parent of this object.
void CameraControl::on_start() {
    SceneObject* main = world().main_camera();
    // If the main camera has no rig, playerObj keeps the value it already had.
    if (CameraControl* rig = main ? main->get_component<CameraControl>() : nullptr)
        playerObj = rig->playerObj;
    myTransform = &transform();
    playerObjTransform = playerObj ? &playerObj->transform() : nullptr;
    mainCameraTransform = main ? &main->transform() : nullptr;
    PlayerCharacterComponent = playerObj ? playerObj->get_component<PlayerCharacter>() : nullptr;
    if (PlayerCharacterComponent) weaponObj = PlayerCharacterComponent->weaponRoot;
    Transform* pivot = transform().parent();
    LookControllerComponent = pivot ? pivot->object().get_component<LookController>() : nullptr;
    WeaponSwayComponent = weaponObj ? weaponObj->get_component<WeaponSway>() : nullptr;
    PlayerMotorComponent = playerObj ? playerObj->get_component<PlayerMotor>() : nullptr;
    SceneObject* body = PlayerMotorComponent ? PlayerMotorComponent->bodyObject.get() : nullptr;
    BodyModelComponent = body ? body->get_component<BodyModel>() : nullptr;
    AimingRigComponent = playerObj ? playerObj->get_component<AimingRig>() : nullptr;
    InputComponent = playerObj ? playerObj->get_component<PlayerInput>() : nullptr;
    OriginShifterComponent = playerObj ? playerObj->get_component<OriginShifter>() : nullptr;
    AnimationComponent = get_component<ClipPlayer>();
    zoomDistance = 0;
    currentDistance = 0;
    offsetAmt = offset;
    touch_ = world().find_component<TouchInput>();

    // Gathered here only to log the first absent part once; on_frame skips its work silently, so
    // this line in the log is the only explanation of a camera that does not move.
    Rig r;
    if (!gather(r))
        world().log().write("CameraControl on '" + object().path() + "': no " + r.missing +
                            "; the camera stays where it is");
}

// Fills the Rig for one frame and returns false when a required part is absent, with its
// description in `missing`. The shifter, clips and inventory are not part of that test, so code
// using them has to check for null itself.
bool CameraControl::gather(Rig& r) const {
    r = {};
    r.player = playerObj.get();
    r.weapon = weaponObj.get();
    r.camera = myTransform.get();
    r.pivot = r.camera ? r.camera->parent() : nullptr;
    r.character = PlayerCharacterComponent.get();
    r.motor = PlayerMotorComponent.get();
    r.aiming = AimingRigComponent.get();
    r.input = InputComponent.get();
    r.look = LookControllerComponent.get();
    r.sway = WeaponSwayComponent.get();
    r.body = BodyModelComponent.get();
    r.shifter = OriginShifterComponent.get();
    r.clips = AnimationComponent.get();
    r.inventory = r.character ? r.character->inventory.get() : nullptr;
    // The player object is tested first because without it the motor, aiming and input lookups in
    // on_start give null too, and the message should name the cause.
    r.missing = !r.player      ? "player object (playerObj)"
                : !r.weapon    ? "weapon root (weaponObj)"
                : !r.camera    ? "own transform (myTransform)"
                : !r.pivot     ? "pivot (a parent of the camera)"
                : !r.character ? "PlayerCharacter on the player object"
                : !r.motor     ? "PlayerMotor on the player object"
                : !r.aiming    ? "AimingRig on the player object"
                : !r.input     ? "PlayerInput on the player object"
                : !r.look      ? "LookController on the pivot"
                : !r.sway      ? "WeaponSway on the weapon root"
                : !r.body      ? "BodyModel on the motor's body object"
                               : nullptr;
    return r.missing == nullptr;
}

void CameraControl::on_frame() {
    Rig r;
    if (!gather(r)) return;
    const Time& t = world().time();
    float now = t.time();
    // With the time scale at 0 or an empty time step the view is left as it is.
    bool running = world().time_scale() > 0 && t.delta > 0 && t.smooth_delta > 0 && now > 0;
    if (running) steer(r, now, t.delta, t.smooth_delta);
    landing_dip(r, now, t.delta);
}

void CameraControl::steer(Rig& r, float now, float dt, float sdt) {
    if (allowThirdPerson) toggle_input(r, now);
    // The shake angles survive only while a clip plays; clearing them otherwise keeps a finished
    // shake from leaving the view tilted.
    if (!r.clips || !r.clips->is_playing_any()) {
        CameraYawAmt = 0;
        CameraPitchAmt = 0;
        CameraRollAmt = 0;
    }
    // Comes after toggle_input and before either view, so that the anchor is computed for the mode
    // this frame will use.
    follow(r, now, dt, sdt);
    if (thirdPersonActive) {
        // tpState is the mode the rig was last in and thirdPersonActive the one wanted; while they
        // differ, the transition runs before the view's own step.
        if (!tpState) enter_third_person(r, now);
        third_person(r, now, dt, sdt);
    } else {
        if (tpState) return_to_first_person(r, now);
        first_person(r, dt);
    }
}

// Eases tempLerpPos towards the player and derives camPos from it. The three branches only choose
// the smoothing time: just after an origin shift, just after movingTime, and in normal play.
void CameraControl::follow(Rig& r, float now, float dt, float sdt) {
    Transform& player = r.player->transform();
    glm::vec3 p = player.position();
    glm::vec3 right = player.right();
    // Leaning shifts the target sideways in first person only; an orbiting camera stays centred on
    // the player.
    targetPos = thirdPersonActive ? p : p + right * r.motor->leanOffset;

    float smooth_time;
    // An origin shift moves the player's coordinates in one jump. Restarting the eased point at
    // the player keeps the camera from sweeping across that distance. The window shrinks with the
    // time scale: at 0.5 it lasts 0.05 s.
    if (r.shifter && now < r.shifter->lastRecenterTime + 0.1f * world().time_scale()) {
        tempLerpPos = p;
        smooth_time = lerpSpeedAmt;
    } else if (now < movingTime + 0.75f) {
        // For 0.75 s after movingTime the camera follows without easing, and the smoothing time
        // then grows again from 0. As movingTime starts at 0, this also covers the first 0.75 s of
        // game time.
        lerpSpeedAmt = 0;
        smooth_time = 0;
    } else {
        Transform* root = r.motor->rootObject ? &r.motor->rootObject->transform() : nullptr;
        // A detached player should have no parent, any other should sit directly under the motor's
        // root object. Under some other parent the smoothing time heads for 0.01, which holds the
        // camera closer to the player.
        bool where_expected = r.character->detachedFromRoot
                                  ? player.parent() == nullptr
                                  : root != nullptr && player.parent() == root;
        // Changes by at most dt a frame, so going from 0 to the default 0.075 takes 0.075 s and
        // the camera does not lurch when easing sets in.
        lerpSpeedAmt = move_towards(lerpSpeedAmt, where_expected ? camSmoothSpeed : 0.01f, dt);
        smooth_time = lerpSpeedAmt;
    }
    tempLerpPos = smooth_damp(tempLerpPos, targetPos, dampVel, smooth_time, sdt);

    // The first-person offsets are added after the easing, so they act at once; X runs along the
    // player's right, Y along the world's up.
    if (thirdPersonActive)
        camPos = tempLerpPos;
    else
        camPos = tempLerpPos + right * dampOriginX + glm::vec3(0, dampOriginY, 0);
}

// Lowers landValue for the first half of landTime and raises it for the second. With the defaults
// it falls at 20 a second for 0.175 s to about -3.5, then climbs back to about 0. The elapsed time
// is taken before a landing resets landStartTime, so the dip begins on the frame after.
void CameraControl::landing_dip(Rig& r, float now, float dt) {
    landElapsedTime = now - landStartTime;
    // Drops shorter than 1.25 count as staying on the ground and start no dip.
    if (r.motor->fallDistance < 1.25f && !r.motor->isJumping) {
        if (!landState) {
            landStartTime = now;
            landState = true;
        }
    } else if (landState && landElapsedTime >= landTime) {
        // Re-armed only when the dip's time is over, so a hop in the middle of it cannot start
        // another.
        landState = false;
    }
    if (landElapsedTime < landTime) {
        if (landElapsedTime > landTime * 0.5f)
            landValue += landAmt * dt;
        else
            landValue -= landAmt * dt;
    } else {
        // Frames do not split the two halves evenly, so the sum rarely ends at exactly 0; this
        // drops the remainder.
        landValue = 0;
    }
    // At the default low point of -3.5 this gives about -0.036, and half of that when zoomed.
    gunDown = landValue / (r.character->isZoomed ? 192.0f : 96.0f);
    // The 0.75 s outlast a default dip of 0.35 s, so a landing at movingTime never reaches the
    // weapon.
    r.aiming->weaponDip = now > movingTime + 0.75f ? gunDown : 0.0f;
}

// With limits -25 and 85, 370 gives 10 and -370 gives -10, but 350 gives 85: it is not read as
// -10.
float CameraControl::ClampAngle(float angle, float min, float max) {
    float a = std::fmod(angle, 360.0f);
    if (a < min) return min;
    if (a > max) return max;
    return a;
}

// The names are plain strings, so renaming a member does not change the name it is registered
// under. The private touch_ and sight_cast_ are not registered.
void CameraControl::describe(Describe<CameraControl>& d) {
    d.field("playerObj", &CameraControl::playerObj)
        .field("weaponObj", &CameraControl::weaponObj)
        .field("myTransform", &CameraControl::myTransform)
        .field("PlayerMotorComponent", &CameraControl::PlayerMotorComponent)
        .field("AimingRigComponent", &CameraControl::AimingRigComponent)
        .field("LookControllerComponent", &CameraControl::LookControllerComponent)
        .field("OriginShifterComponent", &CameraControl::OriginShifterComponent)
        .field("BodyModelComponent", &CameraControl::BodyModelComponent)
        .field("PlayerCharacterComponent", &CameraControl::PlayerCharacterComponent)
        .field("InputComponent", &CameraControl::InputComponent)
        .field("WeaponSwayComponent", &CameraControl::WeaponSwayComponent)
        .field("AnimationComponent", &CameraControl::AnimationComponent)
        .field("CameraYawAmt", &CameraControl::CameraYawAmt)
        .field("CameraPitchAmt", &CameraControl::CameraPitchAmt)
        .field("CameraRollAmt", &CameraControl::CameraRollAmt)
        .field("bobAngles", &CameraControl::bobAngles)
        .field("tempCamAngles", &CameraControl::tempCamAngles)
        .field("returnSpeedAmt", &CameraControl::returnSpeedAmt)
        .field("landState", &CameraControl::landState)
        .field("landStartTime", &CameraControl::landStartTime)
        .field("landElapsedTime", &CameraControl::landElapsedTime)
        .field("landTime", &CameraControl::landTime)
        .field("landAmt", &CameraControl::landAmt)
        .field("landValue", &CameraControl::landValue)
        .field("gunDown", &CameraControl::gunDown)
        .field("dampOriginX", &CameraControl::dampOriginX)
        .field("dampOriginY", &CameraControl::dampOriginY)
        .field("allowThirdPerson", &CameraControl::allowThirdPerson)
        .field("dampVel", &CameraControl::dampVel)
        .field("camSmoothSpeed", &CameraControl::camSmoothSpeed)
        .field("lerpSpeedAmt", &CameraControl::lerpSpeedAmt)
        .field("playerObjTransform", &CameraControl::playerObjTransform)
        .field("mainCameraTransform", &CameraControl::mainCameraTransform)
        .field("movingTime", &CameraControl::movingTime)
        .field("targetPos", &CameraControl::targetPos)
        .field("targetPos2", &CameraControl::targetPos2)
        .field("camPos", &CameraControl::camPos)
        .field("tempLerpPos", &CameraControl::tempLerpPos)
        .field("rollAmt", &CameraControl::rollAmt)
        .field("lookRollAmt", &CameraControl::lookRollAmt)
        .field("offset", &CameraControl::offset)
        .field("offsetAmt", &CameraControl::offsetAmt)
        .field("minZoom", &CameraControl::minZoom)
        .field("maxZoom", &CameraControl::maxZoom)
        .field("vertical", &CameraControl::vertical)
        .field("horizontal", &CameraControl::horizontal)
        .field("verticalMin", &CameraControl::verticalMin)
        .field("verticalMax", &CameraControl::verticalMax)
        .field("angleState", &CameraControl::angleState)
        .field("tpState", &CameraControl::tpState)
        .field("thirdPersonActive", &CameraControl::thirdPersonActive)
        .field("tpPressTime", &CameraControl::tpPressTime)
        .field("tpPressState", &CameraControl::tpPressState)
        .field("rotating", &CameraControl::rotating)
        .field("idleRotating", &CameraControl::idleRotating)
        .field("rotated", &CameraControl::rotated)
        .field("zoomDistance", &CameraControl::zoomDistance)
        .field("sphereSizeTpCol", &CameraControl::sphereSizeTpCol)
        .field("rayTestPadding", &CameraControl::rayTestPadding)
        .field("smoothedDistance", &CameraControl::smoothedDistance)
        .field("targetDistance", &CameraControl::targetDistance)
        .field("currentDistance", &CameraControl::currentDistance)
        .field("direction", &CameraControl::direction)
        .field("camRotation", &CameraControl::camRotation)
        .field("tpSwitching", &CameraControl::tpSwitching)
        .field("fpZoomHeadHeight", &CameraControl::fpZoomHeadHeight)
        .field("tpModeSwitchZoomDist", &CameraControl::tpModeSwitchZoomDist)
        .field("distanceVelocity", &CameraControl::distanceVelocity)
        .field("viewUnderwater", &CameraControl::viewUnderwater)
        .field("clipMask", &CameraControl::clipMask)
        .static_op("ClampAngle", &CameraControl::ClampAngle)
        .op("AdjustLineOfSight", &CameraControl::AdjustLineOfSight);
}

} // namespace outpost
