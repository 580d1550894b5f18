#include "platform/sdk/pelico_interstitial_ad.h"

#include "platform/sdk/ad_simulation.h"

namespace outpost::pelico {

InterstitialAd::InterstitialAd(std::weak_ptr<AdSimulation> sim, std::string unit_id)
    : sim_(std::move(sim)) {
    state_.unit_id = std::move(unit_id);
}

void InterstitialAd::note(const char* op) const {
    if (auto s = sim_.lock()) s->note({"pelico", "interstitial", op, state_.unit_id});
}

bool InterstitialAd::is_loaded() {
    note("is_loaded");
    return state_.loaded;
}

void InterstitialAd::load_ad(const AdRequest&) {
    note("load");
    auto sim = sim_.lock();
    if (!sim) return;
    ++state_.loads_pending;
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    AdSimulation* s = sim.get();
    sim->after(sim->timing.load_latency, [self, s] {
        auto ad = self.lock();
        if (!ad) return;
        --ad->state_.loads_pending;
        std::string failure = s->load_failure();
        if (failure.empty()) {
            ad->state_.loaded = true;
            ad->on_loaded.raise(*ad, EventArgs{});
        } else {
            ad->on_failed_to_load.raise(*ad, AdFailedToLoadEventArgs{failure});
        }
    });
}

void InterstitialAd::show() {
    note("show");
    auto sim = sim_.lock();
    if (!sim || !state_.loaded || sim->screen_taken()) return;
    state_.loaded = false;
    state_.shown = true;
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    sim->begin_show("pelico interstitial", sim->timing.interstitial_length, [self](bool) {
        auto ad = self.lock();
        if (!ad) return;
        ad->state_.shown = false;
        ad->on_closed.raise(*ad, EventArgs{});
    });
}

} // namespace outpost::pelico
