#pragma once
#include <memory>

#include "platform/engine/world.h"

namespace outpost {

// A world with the platform's services in place (what executables and tests use).
std::unique_ptr<World> make_world(WorldConfig config = {});

} // namespace outpost
