#pragma once
#include <string>

namespace outpost {

template <class T>
class Describe;

// The unit ids the primary network publishes for test builds, one per ad type. They are
// scene data like the real ids, so no build carries ids of its own.
struct PelicoTestUnitIds {
    std::string banner;
    std::string interstitial;
    std::string rewardedVideo;
    std::string rewardedInterstitial;

    static void describe(Describe<PelicoTestUnitIds>& d);
};

} // namespace outpost
