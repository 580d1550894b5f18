/*
 * Puts two ad networks behind one component, so that callers choose a network by enum value and
 * never touch an SDK object. The Pelico ads are objects held in shared pointers, while Vantor ads
 * have no object here and are asked for by zone name. Show requests and banner calls test the
 * pointers before use, so a call made before set-up does nothing. The static flags belong to the
 * class and keep their values when a manager is replaced.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdRequest.h"
#include "ads/BannerType.h"
#include "ads/PelicoTestUnitIds.h"
#include "ads/RewardAdType.h"
#include "platform/engine/component.h"
#include "platform/sdk/pelico_types.h"
#include "platform/sdk/vantor_sdk.h"

namespace outpost {

template <class T>
class Describe;

namespace pelico {
// Declarations are enough here, because the header holds these types only through shared pointers
// and references.
class BannerView;
class InterstitialAd;
class RewardedVideoAd;
class Sdk;
} // namespace pelico

// The application's one advertising controller. It sets up both ad networks in the first
// frame that has a connection, keeps their ads loaded by repeated load attempts, and shows
// them on request. The first one created survives every scene load; later copies remove
// themselves.
class AdsManager : public Component {
public:
    // Being a Ref, it has to be tested for an empty result before use.
    static inline Ref<AdsManager> Instance;

    std::string pelicoAppId;
    std::string pelicoBannerId;
    std::string pelicoInterstitialId;
    std::string pelicoRewardedVideoId;
    bool useRewardedInterstitialAd = false;
    std::string pelicoRewardedInterstitialId;
    BannerType selectedBannerType = BannerType::AdaptiveBanner;
    pelico::AdPosition selectedBannerPosition = pelico::AdPosition::Top;
    RewardAdType currentRewardAdType = RewardAdType::FixedCoins;

private:
    // Null until an ad has been created, so each use tests it first. A non-null interstitial or
    // rewarded ad may still be loading, which is why showing also asks is_loaded().
    std::shared_ptr<pelico::BannerView> bannerAd;
    std::shared_ptr<pelico::InterstitialAd> interstitialAd;
    std::shared_ptr<pelico::RewardedVideoAd> rewardedVideoAd;

public:
    std::string VantorAdId;
    // These names select the Vantor placement in both is_ready() and show(), so the two calls must
    // pass the same one.
    static constexpr std::string_view videoZoneId = "video";
    static constexpr std::string_view rewardVideoZoneId = "rewardedVideo";
    int timeToLoadAds = 3;
    // Makes both full-screen show requests return at once. ShowBanner() and the other banner calls
    // do not look at it.
    static inline bool isAdsRemoved = false;
    static inline bool isNetConnected = false;
    bool testMode = false;
    PelicoTestUnitIds pelicoTestUnitIds;

private:
    bool isAdsInitialized = false;

public:
    void on_create() override;
    void on_start() override;
    void on_frame() override;

    // --- set-up and loading
    void InitialzePelicoBannerAd();
    void InitializePelicoInterstitialAd();
    void InitializePelicoRewardedVideoAd();
    void InitializeVantorAd();
    void LoadAndRequestInterstitial();
    void LoadAndRequestPelicoRewardedVideoAd();
    void LoadVantorAd();

    // --- the networks' events
    void HandleOnBannerAdLoaded(pelico::BannerView& sender, const pelico::EventArgs& args);
    void HandleOnBannerAdFailedToLoad(pelico::BannerView& sender,
                                      const pelico::AdFailedToLoadEventArgs& args);
    void HandleOnInterstitialAdLoaded(pelico::InterstitialAd& sender,
                                      const pelico::EventArgs& args);
    void HandleOnInterstitialAdFailedToLoad(pelico::InterstitialAd& sender,
                                            const pelico::AdFailedToLoadEventArgs& args);
    void HandleOnInterstitialAdClosed(pelico::InterstitialAd& sender, const pelico::EventArgs& e);
    void HandleRewardedAdLoaded(pelico::RewardedVideoAd& sender, const pelico::EventArgs& e);
    void HandleRewardedAdFailedToLoad(pelico::RewardedVideoAd& sender,
                                      const pelico::AdFailedToLoadEventArgs& args);
    void HandleRewardedAdClosed(pelico::RewardedVideoAd& sender, const pelico::EventArgs& e);
    // Writes a log line and leaves the reward argument unread.
    void HandleUserEarnedReward(pelico::RewardedVideoAd& sender, const pelico::Reward& e);

    // --- showing
    void ShowInterstitialAd(InterstitialAdnetwork adNetwork);
    // The combined choice tries Vantor first and falls through to the Pelico video. With Vantor
    // not ready and the Pelico video loaded, the Pelico video plays; with neither ready, nothing
    // is shown and the caller is not told.
    void ShowRewardedVideoAd(RewardedAdnetwork adNetwork);
    // Reached through the callback that the combined rewarded choice hands to Vantor; results
    // other than Finished leave no trace.
    void HandleShowResult(vantor::ShowResult result);
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ChangeBannerPosition(pelico::AdPosition bannerPosition);

    // --- what tests observe of the private state
    bool ads_initialized() const { return isAdsInitialized; }
    // Returns the member itself by reference, so a reference kept by the caller follows a later
    // replacement. Copy the pointer to hold on to one particular ad.
    const std::shared_ptr<pelico::BannerView>& banner() const { return bannerAd; }
    const std::shared_ptr<pelico::InterstitialAd>& interstitial() const { return interstitialAd; }
    const std::shared_ptr<pelico::RewardedVideoAd>& rewarded_video() const {
        return rewardedVideoAd;
    }

    static void describe(Describe<AdsManager>& d);

private:
    void set_up();
    pelico::Sdk& pelico_sdk() const;
    vantor::Sdk& vantor_sdk() const;
    // A handler that reaches this manager only while it lives.
    template <class Sender, class Args>
    auto bind(void (AdsManager::*fn)(Sender&, const Args&));
};

} // namespace outpost
