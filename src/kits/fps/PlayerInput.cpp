/*
 * Turns the world's input state into plain fields once a frame, so that movement, weapons and the
 * use action read values instead of asking the input themselves. The style settings are copied
 * ahead of the look and fire controls because those depend on them. Auto-fire is decided last: it
 * follows the PlayerCharacter to the gun in hand and the view, and may overwrite the fire fields
 * just read.
 */
#include "kits/fps/PlayerInput.h"

#include "kits/fps/Firearm.h"
#include "kits/fps/PlayerCharacter.h"
#include "kits/fps/WeaponInventory.h"

#include <algorithm>

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

// Returning early leaves the fields as they were, so values written by hand, or cleared by
// release_all, last until someone changes them.
void PlayerInput::on_frame() {
    if (!readControls) return;
    const InputState& in = world().input();
    glm::vec2 move = in.axis2(Control::Move);
    // Each axis is clamped alone, so a full diagonal arrives as (1, 1), longer than 1; PlayerMotor
    // shortens it.
    moveAxisX = std::clamp(move.x, -1.0f, 1.0f);
    moveAxisY = std::clamp(move.y, -1.0f, 1.0f);
    const ControlStyle& style = in.style();
    aimAssist = static_cast<int>(style.assist);
    thumbLook = style.device != LookDevice::Mouse;
    autoFire = style.auto_fire;
    invertLook = style.invert_look;
    aimDownSights = style.aim_down_sights;
    glm::vec2 look = in.axis2(Control::Look);
    lookX = look.x;
    // The inversion is already in lookY: a look of 0.5 is stored as -0.5. A reader that applied
    // invertLook again would undo it.
    lookY = invertLook ? -look.y : look.y;
    fireHeld = in.held(Control::Fire);
    fireDown = in.down(Control::Fire);
    grenadeHeld = in.held(Control::Grenade);
    grenadeDown = in.down(Control::Grenade);
    useDown = in.down(Control::Use);
    jumpDown = in.down(Control::Jump);
    crouchDown = in.down(Control::Crouch);
    proneDown = in.down(Control::Prone);
    sprintHeld = in.held(Control::Sprint);
    leanAxis = std::clamp(in.axis(Control::Lean), -1.0f, 1.0f);
    zoomHeld = in.held(Control::Zoom);
    reloadDown = in.down(Control::Reload);
    meleeDown = in.down(Control::Melee);
    nextWeaponDown = in.down(Control::NextWeapon);
    previousWeaponDown = in.down(Control::PreviousWeapon);
    cameraToggleDown = in.down(Control::CameraToggle);
    cameraToggleHeld = in.held(Control::CameraToggle);
    // A semi-automatic fires again as soon as it may, as a quick finger would.
    autoFiring = autoFire && !fireHeld && crosshair_on_foe();
    // Both fields are set in every frame the foe stays in the crosshair, so fireDown is then no
    // single press. fireHeld is read afresh above, so the test sees the player's own finger and
    // not last frame's auto-fire.
    if (autoFiring) fireHeld = fireDown = true;
}

// A missing link in the chain from player to inventory to gun, or a missing view, means no foe, as
// does a dead player.
bool PlayerInput::crosshair_on_foe() {
    const PlayerCharacter* player = get_component<PlayerCharacter>();
    const WeaponInventory* inv = player ? player->inventory.get() : nullptr;
    const Firearm* gun = inv ? inv->currentFirearm.get() : nullptr;
    const Transform* view = player ? player->viewCamera.get() : nullptr;
    if (!gun || !view || player->dead) return false;
    // The gun's own range and layers bound the search, so changing weapon changes how far
    // auto-fire looks.
    return aim_.foe_along(world(), transform().root(), view->position(), view->forward(),
                          gun->range, gun->layers) != nullptr;
}

// Leaves the style settings and autoFiring alone. While readControls is on, the next on_frame
// fills the cleared fields again.
void PlayerInput::release_all() {
    moveAxisX = moveAxisY = lookX = lookY = leanAxis = 0;
    cameraToggleDown = cameraToggleHeld = fireHeld = fireDown = grenadeHeld = grenadeDown = false;
    useDown = jumpDown = crouchDown = proneDown = sprintHeld = zoomHeld = reloadDown = false;
    meleeDown = nextWeaponDown = previousWeaponDown = false;
}

void PlayerInput::describe(Describe<PlayerInput>& d) {
    d.field("readControls", &PlayerInput::readControls)
        .field("cameraToggleDown", &PlayerInput::cameraToggleDown)
        .field("cameraToggleHeld", &PlayerInput::cameraToggleHeld)
        .field("moveAxisX", &PlayerInput::moveAxisX)
        .field("moveAxisY", &PlayerInput::moveAxisY)
        .field("fireHeld", &PlayerInput::fireHeld)
        .field("grenadeHeld", &PlayerInput::grenadeHeld)
        .field("lookX", &PlayerInput::lookX)
        .field("lookY", &PlayerInput::lookY)
        .field("fireDown", &PlayerInput::fireDown)
        .field("grenadeDown", &PlayerInput::grenadeDown)
        .field("useDown", &PlayerInput::useDown)
        .field("jumpDown", &PlayerInput::jumpDown)
        .field("crouchDown", &PlayerInput::crouchDown)
        .field("proneDown", &PlayerInput::proneDown)
        .field("sprintHeld", &PlayerInput::sprintHeld)
        .field("leanAxis", &PlayerInput::leanAxis)
        .field("zoomHeld", &PlayerInput::zoomHeld)
        .field("reloadDown", &PlayerInput::reloadDown)
        .field("meleeDown", &PlayerInput::meleeDown)
        .field("nextWeaponDown", &PlayerInput::nextWeaponDown)
        .field("previousWeaponDown", &PlayerInput::previousWeaponDown)
        .field("aimAssist", &PlayerInput::aimAssist)
        .field("thumbLook", &PlayerInput::thumbLook)
        .field("autoFire", &PlayerInput::autoFire)
        .field("invertLook", &PlayerInput::invertLook)
        .field("aimDownSights", &PlayerInput::aimDownSights)
        .field("autoFiring", &PlayerInput::autoFiring);
}

} // namespace outpost
