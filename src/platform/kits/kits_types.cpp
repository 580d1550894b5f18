/*
 * Adds the kits' component types to the engine's registry, then lets the NPC kit add its own. It
 * is one straight run of calls in which the order matters, since a type has to be registered
 * before another whose fields refer to it.
 */
#include "platform/kits/kits_types.h"

#include "platform/engine/reflect/describe.h"
#include "platform/kits/fps/AimingRig.h"
#include "platform/kits/fps/AmmoDisplay.h"
#include "platform/kits/fps/BodyModel.h"
#include "platform/kits/fps/Firearm.h"
#include "platform/kits/fps/HeadBob.h"
#include "platform/kits/fps/LookController.h"
#include "platform/kits/fps/OriginShifter.h"
#include "platform/kits/fps/PlayerCharacter.h"
#include "platform/kits/fps/PlayerInput.h"
#include "platform/kits/fps/PlayerMotor.h"
#include "platform/kits/fps/WeaponInventory.h"
#include "platform/kits/fps/WeaponSway.h"
#include "platform/kits/minimap/MinimapIcon.h"
#include "platform/kits/minimap/MinimapView.h"
#include "platform/kits/npc/npc_kit_types.h"
#include "platform/kits/soldier/SoldierBrain.h"
#include "platform/kits/soldier/SoldierBullet.h"
#include "platform/kits/soldier/SoldierHealth.h"
#include "platform/kits/soldier/SoldierHitBox.h"
#include "platform/kits/touch/TouchInput.h"

namespace outpost {

// A type named by another's fields comes before it.
void register_kits_types() {
    Registry& r = registry();
    // The registered name is a separate string, so renaming a C++ class does not rename its entry.
    r.add<PlayerInput>("PlayerInput");
    r.add<Firearm>("Firearm");
    // Its weapons and currentFirearm fields refer to Firearm, which is why that type comes first.
    r.add<WeaponInventory>("WeaponInventory");
    r.add<LookController>("LookController");
    r.add<PlayerCharacter>("PlayerCharacter");
    r.add<PlayerMotor>("PlayerMotor");
    r.add<AimingRig>("AimingRig");
    r.add<BodyModel>("BodyModel");
    // Comes after AimingRig because its aiming field refers to that type.
    r.add<WeaponSway>("WeaponSway");
    r.add<OriginShifter>("OriginShifter");
    r.add<HeadBob>("HeadBob");
    r.add<AmmoDisplay>("AmmoDisplay");
    r.add<TouchInput>("TouchInput");
    r.add<SoldierHealth>("SoldierHealth");
    r.add<SoldierHitBox>("SoldierHitBox");
    r.add<SoldierBullet>("SoldierBullet");
    r.add<SoldierBrain>("SoldierBrain");
    r.add<MinimapIcon>("MinimapIcon");
    r.add<MinimapView>("MinimapView");
    register_npc_kit_types();
}

} // namespace outpost
