/*
 * Adds each component type of this subsystem to the registry under a string equal to its class
 * name, so a renamed class needs its string here changed with it.
 */
#include "feedback/feedback_types.h"

#include "feedback/EnemyController.h"
#include "feedback/HitDirection.h"
#include "feedback/KillConfirm.h"
#include "feedback/MiniMapMath.h"
#include "feedback/canvasactive.h"
#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_feedback_types() {
    registry().add<MiniMapMath>("MiniMapMath");
    registry().add<canvasactive>("canvasactive");
    registry().add<EnemyController>("EnemyController");
    registry().add<KillConfirm>("KillConfirm");
    registry().add<HitDirection>("HitDirection");
}

} // namespace outpost
