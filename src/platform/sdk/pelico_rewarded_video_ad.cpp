/*
 * Takes its unit id from each load request, and gives show_for() a callback that raises the reward
 * only when the video plays to its end.
 */
#include "platform/sdk/pelico_rewarded_video_ad.h"

namespace outpost::pelico {

RewardedVideoAd::RewardedVideoAd(std::weak_ptr<AdSimulation> sim)
    : FullScreenAd(std::move(sim), "rewarded") {}

void RewardedVideoAd::load_ad(const AdRequest&, const std::string& unit_id) {
    state_.unit_id = unit_id;
    load();
}

void RewardedVideoAd::show() {
    show_for(&AdTiming::rewarded_length, [](RewardedVideoAd& ad) {
        ad.on_rewarded.raise(ad, Reward{"Reward", 1});
    });
}

} // namespace outpost::pelico
