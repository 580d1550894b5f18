#pragma once
#include "platform/engine/reflect/type_desc.h"

namespace outpost {

// The kind of reward a rewarded ad would pay; nothing pays one yet.
enum class RewardAdType : int { FixedCoins = 0, DoubleCoins = 1 };

template <>
const EnumInfo& enum_info<RewardAdType>();

} // namespace outpost
