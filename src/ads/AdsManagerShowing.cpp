#include "ads/AdsManager.h"

#include "platform/engine/world.h"
#include "platform/sdk/ad_networks.h"

// The show requests and the banner operations of AdsManager. A request never waits: it shows
// what is loaded and ready now, or nothing.
namespace outpost {

void AdsManager::ShowInterstitialAd(InterstitialAdnetwork adNetwork) {
    if (isAdsRemoved) return;
    vantor::Sdk& v = vantor_sdk();
    switch (adNetwork) {
    case InterstitialAdnetwork::VantorVideoOrPelicoInterstitial:
        // asks the placement straight away, without the initialised test of VantorVideo
        if (v.is_ready(videoZoneId)) {
            v.show(videoZoneId);
            return;
        }
        [[fallthrough]];
    case InterstitialAdnetwork::PelicoInterstitial:
        if (interstitialAd && interstitialAd->is_loaded()) interstitialAd->show();
        return;
    case InterstitialAdnetwork::VantorVideo:
        if (v.is_initialized() && v.is_ready(videoZoneId)) v.show(videoZoneId);
        return;
    }
}

void AdsManager::ShowRewardedVideoAd(RewardedAdnetwork adNetwork) {
    if (isAdsRemoved) return;
    vantor::Sdk& v = vantor_sdk();
    switch (adNetwork) {
    case RewardedAdnetwork::VantorRewardedVideoOrPelicoRewardedVideoOrRewardedInterstitial:
        if (v.is_initialized() && v.is_ready(rewardVideoZoneId)) {
            Ref<AdsManager> self(this);
            vantor::ShowOptions options;
            options.result_callback = [self](vantor::ShowResult r) {
                if (AdsManager* m = self.get(); m && !m->is_removed()) m->HandleShowResult(r);
            };
            v.show(rewardVideoZoneId, std::move(options));
            return;
        }
        [[fallthrough]];
    case RewardedAdnetwork::PelicoRewardedVideo:
        if (rewardedVideoAd && rewardedVideoAd->is_loaded()) rewardedVideoAd->show();
        return;
    case RewardedAdnetwork::VantorRewardedVideo:
        if (v.is_initialized() && v.is_ready(rewardVideoZoneId)) v.show(rewardVideoZoneId);
        return;
    case RewardedAdnetwork::PelicoRewardedInterstitial:
        return; // no rewarded interstitial is ever loaded
    }
}

void AdsManager::HandleShowResult(vantor::ShowResult result) {
    // No amount is paid for a watched video, so the line names none.
    if (result == vantor::ShowResult::Finished)
        world().log().write("Video completed. User rewarded  credits.");
}

void AdsManager::HandleUserEarnedReward(pelico::RewardedVideoAd&, const pelico::Reward&) {
    world().log().write("HandleRewardedAdRewarded event received. Give Reward To User");
}

void AdsManager::ShowBanner() {
    if (bannerAd) bannerAd->show();
}

void AdsManager::HideBanner() {
    if (bannerAd) bannerAd->hide();
}

// The released banner stays in bannerAd until the next set-up replaces it.
void AdsManager::DestroyBanner() {
    if (bannerAd) bannerAd->destroy();
}

// selectedBannerPosition stays as it is: the next set-up places its new banner there.
void AdsManager::ChangeBannerPosition(pelico::AdPosition bannerPosition) {
    if (bannerAd) bannerAd->set_position(bannerPosition);
}

} // namespace outpost
