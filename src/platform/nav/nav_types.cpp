#include "platform/nav/nav_types.h"

#include "platform/engine/reflect/describe.h"
#include "platform/nav/character_motor.h"
#include "platform/nav/nav_agent.h"

namespace outpost {

void register_nav_types() {
    Registry& r = registry();
    r.add<NavAgent>("NavAgent");
    r.add<CharacterMotor>("CharacterMotor");
}

} // namespace outpost
