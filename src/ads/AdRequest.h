#pragma once
#include "platform/engine/reflect/type_desc.h"

namespace outpost {

// The interstitial a caller asks for. Callers and buttons pass the numbers.
enum class InterstitialAdnetwork : int {
    PelicoInterstitial = 0,
    VantorVideo = 1,
    VantorVideoOrPelicoInterstitial = 2,
};

// The rewarded ad a caller asks for.
enum class RewardedAdnetwork : int {
    PelicoRewardedVideo = 0,
    PelicoRewardedInterstitial = 1,
    VantorRewardedVideo = 2,
    VantorRewardedVideoOrPelicoRewardedVideoOrRewardedInterstitial = 3,
};

template <>
const EnumInfo& enum_info<InterstitialAdnetwork>();
template <>
const EnumInfo& enum_info<RewardedAdnetwork>();

// What callers use: a request through AdsManager::Instance that returns at once and does
// nothing when no advertising controller exists.
void request_interstitial(InterstitialAdnetwork network);
void request_rewarded_video(RewardedAdnetwork network);

} // namespace outpost
