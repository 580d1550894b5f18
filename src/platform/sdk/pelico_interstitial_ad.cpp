/*
 * Fixes the unit id at construction and passes no on_watched callback, so a full play and an early
 * close both raise just on_closed.
 */
#include "platform/sdk/pelico_interstitial_ad.h"

namespace outpost::pelico {

InterstitialAd::InterstitialAd(std::weak_ptr<AdSimulation> sim, std::string unit_id)
    : FullScreenAd(std::move(sim), "interstitial", std::move(unit_id)) {}

void InterstitialAd::load_ad(const AdRequest&) {
    load();
}

void InterstitialAd::show() {
    show_for(&AdTiming::interstitial_length);
}

} // namespace outpost::pelico
