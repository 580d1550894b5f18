#include "platform/world_setup.h"

namespace outpost {

std::unique_ptr<World> make_world(WorldConfig config) { return std::make_unique<World>(std::move(config)); }

} // namespace outpost
