// The view from the player's eyes: placed at the eye point, levelled back every frame, and
// rolled by leaning, strafing, looking, head bob and shake clips on top.
#include "camera/CameraControl.h"

#include "platform/engine/world.h"
#include "platform/math/euler.h"
#include "platform/math/interpolation.h"

namespace outpost {

void CameraControl::first_person(Rig& r, float dt) {
    r.pivot->set_position(camPos);
    r.camera->set_position(camPos);
    r.look->orbitMode = false;

    // The first second levels a camera that a scene left tilted.
    if (world().time().since_level_load < 1.0)
        returnSpeedAmt = 32;
    else
        returnSpeedAmt = viewUnderwater ? r.aiming->rollReturnRateSwim : r.aiming->rollReturnRate;

    float scale = world().time_scale();
    if (r.motor->isSprinting) {
        rollAmt = r.aiming->strafeRollSprint;
        lookRollAmt = (1 - scale) * -1000 * r.aiming->lookRollSlowMotion;
    } else if (viewUnderwater) {
        rollAmt = r.aiming->strafeRollWalk;
        lookRollAmt = r.aiming->lookRollSwim * -100;
    } else if (scale < 1) {
        rollAmt = r.aiming->strafeRollWalk;
        lookRollAmt = (1 - scale) * -500 * r.aiming->lookRollSlowMotion;
    } else {
        rollAmt = r.aiming->strafeRollWalk;
        lookRollAmt = r.aiming->lookRollNormal * -100;
    }

    Transform& cam = *r.camera;
    cam.set_local_rotation(slerp(cam.local_rotation(), glm::quat(1, 0, 0, 0), dt * returnSpeedAmt));
    glm::vec3 e = cam.local_euler_angles();
    float ret = dt * returnSpeedAmt;
    glm::vec3 angles;
    angles.x = e.x - bobAngles.x + CameraPitchAmt * dt * 75;
    angles.y = e.y + bobAngles.y + CameraYawAmt * dt * 75;
    angles.z = e.z - bobAngles.z + CameraRollAmt * dt * 75 - 3 * r.motor->leanAmount * ret -
               r.motor->strafeInput * rollAmt * ret - r.aiming->weaponSide * lookRollAmt * ret;
    tempCamAngles = euler_to_quat(angles);
    cam.set_local_rotation(tempCamAngles);
}

} // namespace outpost
