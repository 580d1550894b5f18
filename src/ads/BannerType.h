#pragma once
#include "platform/engine/reflect/type_desc.h"

namespace outpost {

// The size of the banner the manager asks the primary network for.
enum class BannerType : int { AdaptiveBanner = 0, SmartBanner = 1, NormalBanner = 2 };

template <>
const EnumInfo& enum_info<BannerType>();

} // namespace outpost
