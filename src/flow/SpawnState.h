#pragma once
#include "platform/engine/reflect/type_desc.h"

namespace outpost {

// Where the wave spawner is in its cycle.
enum class SpawnState : int { Spawing = 0, waiting = 1, counting = 2 };

template <>
const EnumInfo& enum_info<SpawnState>();

} // namespace outpost
