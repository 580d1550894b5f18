#pragma once
#include "ads/AdRequest.h"
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// The application's one advertising controller. This stand-in shows nothing; the ad
// set-up, loading and showing come with the simulated networks.
class AdsManager : public Component {
public:
    static inline Ref<AdsManager> Instance;

    void on_create() override;

    void ShowInterstitialAd(InterstitialAdnetwork adNetwork);
    void ShowRewardedVideoAd(RewardedAdnetwork adNetwork);

    static void describe(Describe<AdsManager>& d);
};

} // namespace outpost
