/*
 * Keeps the player's hit points, aiming and death. Each frame publishes the hit points, settles
 * whether the player is aiming and eases the field of view, then handles the use action. Damage
 * comes in through ApplyDamage() between those steps, and reaching zero leads to die(), which
 * shuts off the input that movement and weapons read.
 */
#include "kits/fps/PlayerCharacter.h"

#include <algorithm>

#include "kits/fps/PlayerInput.h"
#include "kits/fps/PlayerMotor.h"
#include "kits/game_link.h"
#include "platform/engine/camera.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/math/move_towards.h"
#include "platform/visual/combat_traces.h"

namespace outpost {

void PlayerCharacter::on_start() {
    if (!viewCamera)
        if (SceneObject* cam = world().main_camera()) viewCamera = &cam->transform();
    // Remembered as the field of view to return to after aiming; without a camera it stays at 60.
    if (Transform* cam = viewCamera.get())
        if (Camera* c = cam->object().get_component<Camera>()) normal_fov_ = c->field_of_view;
}

void PlayerCharacter::on_frame() {
    // First, so that the HUD bar and the level clock read this frame's hit points.
    game_link::publish_player_health(hitPoints);
    zoom(world().time().delta);
    UseAction();
}

void PlayerCharacter::zoom(float dt) {
    const PlayerInput* in = get_component<PlayerInput>();
    const PlayerMotor* motor = get_component<PlayerMotor>();
    const WeaponInventory* inv = inventory.get();
    const Firearm* gun = inv ? inv->currentFirearm.get() : nullptr;
    // Aiming follows the zoom control: it changes when the control does, or when what kept
    // it off (sprinting, a reload, a throw) ends while the control is held.
    bool wanted = in && in->zoomHeld;
    // While any of these holds, aiming is off even with the control held down.
    bool blocked = dead || (motor && motor->isSprinting) || (gun && gun->reloading) ||
                   (inv && inv->offhandThrowing);
    if (blocked)
        isZoomed = false;
    else if (wanted != zoom_wanted_ || zoom_blocked_)
        isZoomed = wanted;
    // Both are kept for the next frame's comparison. After a sprint with the control held,
    // zoom_blocked_ is still true on the first free frame, so aiming resumes without a new press.
    // With neither a change nor a block, isZoomed is left as it is.
    zoom_wanted_ = wanted;
    zoom_blocked_ = blocked;
    if (LookController* l = look.get()) l->zoomed = isZoomed;
    Transform* cam = viewCamera.get();
    // At 180 degrees a second, going from 60 to 40 takes about 0.11 s. The camera is moved while
    // unblocked and blocked alike, so a sprint eases the view back out.
    if (Camera* c = cam ? cam->object().get_component<Camera>() : nullptr)
        c->field_of_view = move_towards(c->field_of_view, isZoomed ? zoomFieldOfView : normal_fov_,
                                        zoomSpeed * dt);
}

void PlayerCharacter::ApplyDamage(const DamageInfo& hit) {
    // Written as a negation so that an amount that is not a number is turned away along with zero
    // and negative ones. The dead check also keeps die() from running again on later hits.
    if (dead || invulnerable || !(hit.amount > 0)) return;
    hitPoints = std::max(0.0f, hitPoints - hit.amount);
    if (CombatTraces* traces = CombatTraces::of(world())) {
        // where it came from: the shooter, else back along the bullet's way
        glm::vec3 from = hit.point - hit.direction * 10.0f;
        // Without an attacker the direction must be of real length to tell where the hit came
        // from; otherwise the trace gets no origin.
        bool known = glm::length(hit.direction) > 0.5f;
        if (const SceneObject* a = hit.attacker.get()) {
            from = a->transform().position();
            known = true;
        }
        traces->hurt(world().time().time(), hit.amount, known ? &from : nullptr);
    }
    if (hitPoints <= 0) die();
}

// Goes through ApplyDamage(), so invulnerability and death hold here too; with no attacker set.
void PlayerCharacter::TakeDamage(float amount) {
    DamageInfo hit;
    hit.amount = amount;
    ApplyDamage(hit);
}

void PlayerCharacter::die() {
    dead = true;
    // Cleared here so that nothing reads the player as aiming before the next zoom() does the
    // same.
    isZoomed = false;
    // A dead player neither moves nor shoots.
    if (PlayerInput* in = get_component<PlayerInput>()) {
        in->set_enabled(false);
        // Controls held at the moment of death are let go, since a disabled input would otherwise
        // leave them as they last were.
        in->release_all();
    }
}

void PlayerCharacter::describe(Describe<PlayerCharacter>& d) {
    d.field("weaponRoot", &PlayerCharacter::weaponRoot)
        .field("detachedFromRoot", &PlayerCharacter::detachedFromRoot)
        .field("isZoomed", &PlayerCharacter::isZoomed)
        .field("inventory", &PlayerCharacter::inventory)
        .field("hitPoints", &PlayerCharacter::hitPoints)
        .field("maxHitPoints", &PlayerCharacter::maxHitPoints)
        .field("invulnerable", &PlayerCharacter::invulnerable)
        .field("dead", &PlayerCharacter::dead)
        .field("viewCamera", &PlayerCharacter::viewCamera)
        .field("look", &PlayerCharacter::look)
        .field("zoomFieldOfView", &PlayerCharacter::zoomFieldOfView)
        .field("zoomSpeed", &PlayerCharacter::zoomSpeed)
        .field("useReach", &PlayerCharacter::useReach)
        .field("useIconShown", &PlayerCharacter::useIconShown)
        .field("useTarget", &PlayerCharacter::useTarget)
        .op("TakeDamage", &PlayerCharacter::TakeDamage);
}

} // namespace outpost
