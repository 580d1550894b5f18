#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "camera/SightCast.h"
#include "platform/anim/clip_player.h"
#include "platform/engine/component.h"
#include "platform/engine/layer_mask.h"
#include "kits/fps/AimingRig.h"
#include "kits/fps/BodyModel.h"
#include "kits/fps/LookController.h"
#include "kits/fps/OriginShifter.h"
#include "kits/fps/PlayerCharacter.h"
#include "kits/fps/PlayerInput.h"
#include "kits/fps/PlayerMotor.h"
#include "kits/fps/WeaponSway.h"
#include "kits/touch/TouchInput.h"

namespace outpost {

template <class T>
class Describe;

// The camera rig on the main camera: puts the view at the player's eyes, or orbits it
// round the player in third person. Other components find the player through its
// `playerObj` and `weaponObj`.
class CameraControl : public Component {
public:
    Ref<SceneObject> playerObj;
    Ref<SceneObject> weaponObj;
    Ref<Transform> myTransform;
    Ref<PlayerMotor> PlayerMotorComponent;
    Ref<AimingRig> AimingRigComponent;
    Ref<LookController> LookControllerComponent;
    Ref<OriginShifter> OriginShifterComponent;
    Ref<BodyModel> BodyModelComponent;
    Ref<PlayerCharacter> PlayerCharacterComponent;
    Ref<PlayerInput> InputComponent;
    Ref<WeaponSway> WeaponSwayComponent;
    Ref<ClipPlayer> AnimationComponent;
    float CameraYawAmt = 0;
    float CameraPitchAmt = 0;
    float CameraRollAmt = 0;
    glm::vec3 bobAngles{0.0f};
    glm::quat tempCamAngles{0, 0, 0, 0};
    float returnSpeedAmt = 4;
    bool landState = false;
    float landStartTime = 0;
    float landElapsedTime = 0;
    float landTime = 0.35f;
    float landAmt = 20;
    float landValue = 0;
    float gunDown = 0;
    float dampOriginX = 0;
    float dampOriginY = 0;
    bool allowThirdPerson = true;
    glm::vec3 dampVel{0.0f};
    float camSmoothSpeed = 0.075f;
    float lerpSpeedAmt = 0;
    Ref<Transform> playerObjTransform;
    Ref<Transform> mainCameraTransform;
    float movingTime = 0;
    glm::vec3 targetPos{1.0f};
    glm::vec3 targetPos2{0.0f};
    glm::vec3 camPos{0.0f};
    glm::vec3 tempLerpPos{1.0f};
    float rollAmt = 0;
    float lookRollAmt = 0;
    glm::vec2 offset{0.0f};
    glm::vec2 offsetAmt{0.0f};
    float minZoom = 1.45f;
    float maxZoom = 10;
    float vertical = 0;
    float horizontal = 0;
    float verticalMin = -25;
    float verticalMax = 85;
    bool angleState = false;
    bool tpState = false;
    bool thirdPersonActive = false;
    float tpPressTime = 0;
    bool tpPressState = true;
    bool rotating = false;
    bool idleRotating = false;
    bool rotated = false;
    float zoomDistance = 0;
    float sphereSizeTpCol = 0.3f;
    float rayTestPadding = -0.5f;
    float smoothedDistance = 0;
    float targetDistance = 0;
    float currentDistance = 0;
    glm::vec3 direction{0.0f};
    glm::quat camRotation{0, 0, 0, 0};
    bool tpSwitching = false;
    float fpZoomHeadHeight = 1.27f;
    float tpModeSwitchZoomDist = 0.65f;
    float distanceVelocity = 0;
    bool viewUnderwater = false;
    LayerMask clipMask;

    void on_start() override;
    void on_frame() override;

    // The angle wrapped by 360 keeping its sign, then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
    // The pull toward the eye point (0 or less) that keeps a wall from hiding the player
    // when the camera looks from `target` back along `dir`.
    float AdjustLineOfSight(glm::vec3 target, glm::vec3 dir);

    // Where the line-of-sight sweep goes; the world's physics unless replaced (tests).
    void set_sight_cast(SightCastFn cast) { sight_cast_ = std::move(cast); }

    static void describe(Describe<CameraControl>& d);

private:
    // What one frame works on, taken from the references above.
    struct Rig {
        SceneObject* player;
        SceneObject* weapon;
        Transform* camera;
        Transform* pivot;
        PlayerCharacter* character;
        PlayerMotor* motor;
        AimingRig* aiming;
        PlayerInput* input;
        LookController* look;
        WeaponSway* sway;
        BodyModel* body;
        OriginShifter* shifter;     // optional
        ClipPlayer* clips;          // optional: none plays no shake
        WeaponInventory* inventory; // optional: none throws nothing
        const char* missing;        // the first required part that is not there
    };
    bool gather(Rig& r) const;

    void steer(Rig& r, float now, float dt, float sdt);
    void follow(Rig& r, float now, float dt, float sdt);
    void first_person(Rig& r, float dt);
    void landing_dip(Rig& r, float now, float dt);

    void toggle_input(Rig& r, float now);
    void enter_third_person(Rig& r, float now);
    void third_person(Rig& r, float now, float dt, float sdt);
    void glide_back(float dt, float sdt);
    void place_orbit(Rig& r, float now);
    void return_to_first_person(Rig& r, float now);

    SightCastFn sight_cast_;
    Ref<TouchInput> touch_;
};

} // namespace outpost
