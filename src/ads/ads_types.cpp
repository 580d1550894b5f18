/*
 * Adds the two ad components to the type registry under their class names.
 */
#include "ads/ads_types.h"

#include "ads/AdsCaller.h"
#include "ads/AdsManager.h"
#include "platform/engine/reflect/describe.h"

namespace outpost {

void register_ads_types() {
    registry().add<AdsManager>("AdsManager");
    registry().add<AdsCaller>("AdsCaller");
}

} // namespace outpost
