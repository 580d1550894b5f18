/*
 * Enters the kits' component types in the shared registry under their string names, then lets the
 * NPC kit add its own.
 */
#include "kits/kits_types.h"

#include "platform/engine/reflect/describe.h"
#include "kits/fps/AimingRig.h"
#include "kits/fps/AmmoDisplay.h"
#include "kits/fps/BodyModel.h"
#include "kits/fps/Firearm.h"
#include "kits/fps/HeadBob.h"
#include "kits/fps/LookController.h"
#include "kits/fps/OriginShifter.h"
#include "kits/fps/PlayerCharacter.h"
#include "kits/fps/PlayerInput.h"
#include "kits/fps/PlayerMotor.h"
#include "kits/fps/WeaponInventory.h"
#include "kits/fps/WeaponSway.h"
#include "kits/minimap/MinimapIcon.h"
#include "kits/minimap/MinimapView.h"
#include "kits/npc/npc_kit_types.h"
#include "kits/soldier/SoldierBrain.h"
#include "kits/soldier/SoldierBullet.h"
#include "kits/soldier/SoldierHealth.h"
#include "kits/soldier/SoldierHitBox.h"
#include "kits/touch/TouchInput.h"

namespace outpost {

// A type named by another's fields comes before it.
void register_kits_types() {
    Registry& r = registry();
    r.add<PlayerInput>("PlayerInput");
    r.add<Firearm>("Firearm");
    r.add<WeaponInventory>("WeaponInventory");
    r.add<LookController>("LookController");
    r.add<PlayerCharacter>("PlayerCharacter");
    r.add<PlayerMotor>("PlayerMotor");
    r.add<AimingRig>("AimingRig");
    r.add<BodyModel>("BodyModel");
    // WeaponSway describes a reference to an AimingRig, so this line has to stay below the one
    // that adds AimingRig.
    r.add<WeaponSway>("WeaponSway");
    r.add<OriginShifter>("OriginShifter");
    r.add<HeadBob>("HeadBob");
    r.add<AmmoDisplay>("AmmoDisplay");
    r.add<TouchInput>("TouchInput");
    r.add<SoldierHealth>("SoldierHealth");
    r.add<SoldierHitBox>("SoldierHitBox");
    r.add<SoldierBullet>("SoldierBullet");
    r.add<SoldierBrain>("SoldierBrain");
    // MinimapView finds its icons by type while running and describes no field of type
    // MinimapIcon, so these two lines do not depend on each other's order.
    r.add<MinimapIcon>("MinimapIcon");
    r.add<MinimapView>("MinimapView");
    // Runs when all the types above are in, so the NPC types may name them in their fields. A type
    // above that came to name an NPC type would need this call moved up.
    register_npc_kit_types();
}

} // namespace outpost
