#include "platform/kits/kits_types.h"

#include "platform/engine/reflect/describe.h"
#include "platform/kits/fps/AimingRig.h"
#include "platform/kits/fps/BodyModel.h"
#include "platform/kits/fps/LookController.h"
#include "platform/kits/fps/OriginShifter.h"
#include "platform/kits/fps/PlayerCharacter.h"
#include "platform/kits/fps/PlayerInput.h"
#include "platform/kits/fps/PlayerMotor.h"
#include "platform/kits/fps/Firearm.h"
#include "platform/kits/fps/WeaponInventory.h"
#include "platform/kits/fps/WeaponSway.h"
#include "platform/kits/standin/StandinEnemy.h"
#include "platform/kits/standin/StandinPlayer.h"
#include "platform/kits/touch/TouchInput.h"

namespace outpost {

void register_kits_types() {
    Registry& r = registry();
    r.add<Firearm>("Firearm");
    r.add<WeaponInventory>("WeaponInventory"); // before PlayerCharacter, which refers to it
    r.add<PlayerCharacter>("PlayerCharacter");
    r.add<PlayerMotor>("PlayerMotor");
    r.add<PlayerInput>("PlayerInput");
    r.add<AimingRig>("AimingRig");
    r.add<LookController>("LookController");
    r.add<BodyModel>("BodyModel");
    r.add<WeaponSway>("WeaponSway");
    r.add<OriginShifter>("OriginShifter");
    r.add<TouchInput>("TouchInput");
    r.add<StandinPlayer>("StandinPlayer");
    r.add<StandinEnemy>("StandinEnemy");
}

} // namespace outpost
