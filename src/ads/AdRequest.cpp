/*
 * Each request reads AdsManager::Instance at the moment of the call, so callers hold no pointer to
 * the manager themselves.
 */
#include "ads/AdRequest.h"

#include "ads/AdsManager.h"

namespace outpost {

void request_interstitial(InterstitialAdnetwork network) {
    if (AdsManager* m = AdsManager::Instance.get()) m->ShowInterstitialAd(network);
}

void request_rewarded_video(RewardedAdnetwork network) {
    if (AdsManager* m = AdsManager::Instance.get()) m->ShowRewardedVideoAd(network);
}

} // namespace outpost
