/*
 * Registers the two nav components and adds the scene check, which finds "NavAgent" in the
 * registry by the name given here.
 */
#include "platform/nav/nav_types.h"

#include "platform/engine/reflect/describe.h"
#include "platform/nav/character_motor.h"
#include "platform/engine/scene_data.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_scene_check.h"

namespace outpost {

void register_nav_types() {
    Registry& r = registry();
    r.add<NavAgent>("NavAgent");
    r.add<CharacterMotor>("CharacterMotor");
    add_scene_check(&check_nav_scene);
}

} // namespace outpost
