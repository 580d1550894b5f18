#include "ads/AdsManager.h"

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

template <>
const EnumInfo& enum_info<InterstitialAdnetwork>() {
    static const EnumInfo e{"InterstitialAdnetwork",
                            {{"PelicoInterstitial", 0}, {"VantorVideo", 1}, {"VantorVideoOrPelicoInterstitial", 2}}};
    return e;
}

template <>
const EnumInfo& enum_info<RewardedAdnetwork>() {
    static const EnumInfo e{"RewardedAdnetwork",
                            {{"PelicoRewardedVideo", 0},
                             {"PelicoRewardedInterstitial", 1},
                             {"VantorRewardedVideo", 2},
                             {"VantorRewardedVideoOrPelicoRewardedVideoOrRewardedInterstitial", 3}}};
    return e;
}

void request_interstitial(InterstitialAdnetwork network) {
    if (AdsManager* m = AdsManager::Instance.get()) m->ShowInterstitialAd(network);
}

void request_rewarded_video(RewardedAdnetwork network) {
    if (AdsManager* m = AdsManager::Instance.get()) m->ShowRewardedVideoAd(network);
}

void AdsManager::on_create() {
    if (Instance) {
        world().destroy(&object());
        return;
    }
    Instance = this;
    world().keep_across_loads(&object());
}

void AdsManager::ShowInterstitialAd(InterstitialAdnetwork) {}
void AdsManager::ShowRewardedVideoAd(RewardedAdnetwork) {}

void AdsManager::describe(Describe<AdsManager>& d) {
    d.static_field("Instance", &AdsManager::Instance)
        .op("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
        .op("ShowRewardedVideoAd", &AdsManager::ShowRewardedVideoAd);
}

} // namespace outpost
