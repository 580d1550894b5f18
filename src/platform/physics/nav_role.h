#pragma once
#include "platform/engine/reflect/type_desc.h"

namespace outpost {

// What a static box or mesh collider is to the navigation mesh built at scene load:
// nothing, ground to walk on (its upward faces, within the slope limit), or an obstacle
// that only blocks.
enum class NavRole : int { None = 0, Walkable = 1, Obstacle = 2 };

template <>
const EnumInfo& enum_info<NavRole>();

} // namespace outpost
