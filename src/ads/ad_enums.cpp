/*
 * Gives the ad enums their names and numbers for reflection. Each table is a function-local
 * static, built on the first call and handed out by reference, so the reference stays valid until
 * the program ends.
 */
#include "ads/AdRequest.h"
#include "ads/BannerType.h"
#include "ads/RewardAdType.h"

namespace outpost {

template <>
const EnumInfo& enum_info<InterstitialAdnetwork>() {
    static const EnumInfo e{
        "InterstitialAdnetwork",
        {{"PelicoInterstitial", 0}, {"VantorVideo", 1}, {"VantorVideoOrPelicoInterstitial", 2}}};
    return e;
}

template <>
const EnumInfo& enum_info<RewardedAdnetwork>() {
    static const EnumInfo e{
        "RewardedAdnetwork",
        {{"PelicoRewardedVideo", 0},
         {"PelicoRewardedInterstitial", 1},
         {"VantorRewardedVideo", 2},
         {"VantorRewardedVideoOrPelicoRewardedVideoOrRewardedInterstitial", 3}}};
    return e;
}

// The numbers repeat those in BannerType.h by hand, so a changed enumerator needs the same change
// here.
template <>
const EnumInfo& enum_info<BannerType>() {
    static const EnumInfo e{"BannerType",
                            {{"AdaptiveBanner", 0}, {"SmartBanner", 1}, {"NormalBanner", 2}}};
    return e;
}

template <>
const EnumInfo& enum_info<RewardAdType>() {
    static const EnumInfo e{"RewardAdType", {{"FixedCoins", 0}, {"DoubleCoins", 1}}};
    return e;
}

} // namespace outpost
