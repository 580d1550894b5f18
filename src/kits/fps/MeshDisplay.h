#pragma once
#include "platform/engine/reflect/type_desc.h"

namespace outpost {

// How a mesh of the player's body shows: drawn (with its shadow), only its shadow, or not
// at all. A renderer reads it; the game switches it.
enum class MeshDisplay : int { Drawn = 0, ShadowsOnly = 1, Hidden = 2 };

template <>
const EnumInfo& enum_info<MeshDisplay>();

} // namespace outpost
