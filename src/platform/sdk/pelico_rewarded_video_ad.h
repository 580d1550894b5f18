#pragma once
#include <memory>
#include <string>

#include "platform/sdk/pelico_full_screen_ad.h"
#include "platform/sdk/pelico_types.h"
#include "platform/sdk/sdk_event.h"

namespace outpost {
class AdSimulation;
}

namespace outpost::pelico {

// The primary network's rewarded video: one object for the whole application, loaded with
// the unit id of each request. A shown ad is used up: it needs a new load.
class RewardedVideoAd : public FullScreenAd<RewardedVideoAd> {
public:
    explicit RewardedVideoAd(std::weak_ptr<AdSimulation> sim);

    // The video played to its end: the user has earned the reward (before on_closed).
    SdkEvent<RewardedVideoAd, Reward> on_rewarded;

    void load_ad(const AdRequest& request, const std::string& unit_id);
    // Shows the loaded ad; does nothing when none is loaded or another ad is on screen.
    void show();
};

} // namespace outpost::pelico
