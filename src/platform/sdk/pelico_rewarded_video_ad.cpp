#include "platform/sdk/pelico_rewarded_video_ad.h"

#include "platform/sdk/ad_simulation.h"

namespace outpost::pelico {

RewardedVideoAd::RewardedVideoAd(std::weak_ptr<AdSimulation> sim) : sim_(std::move(sim)) {}

void RewardedVideoAd::note(const char* op) const {
    if (auto s = sim_.lock()) s->note({"pelico", "rewarded", op, state_.unit_id});
}

bool RewardedVideoAd::is_loaded() {
    note("is_loaded");
    return state_.loaded;
}

void RewardedVideoAd::load_ad(const AdRequest&, const std::string& unit_id) {
    state_.unit_id = unit_id;
    note("load");
    auto sim = sim_.lock();
    if (!sim) return;
    ++state_.loads_pending;
    std::weak_ptr<RewardedVideoAd> self = weak_from_this();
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

void RewardedVideoAd::show() {
    note("show");
    auto sim = sim_.lock();
    if (!sim || !state_.loaded || sim->screen_taken()) return;
    state_.loaded = false;
    state_.shown = true;
    std::weak_ptr<RewardedVideoAd> self = weak_from_this();
    sim->begin_show("pelico rewarded", sim->timing.rewarded_length, [self](bool watched) {
        auto ad = self.lock();
        if (!ad) return;
        ad->state_.shown = false;
        if (watched) ad->on_rewarded.raise(*ad, Reward{"Reward", 1});
        ad->on_closed.raise(*ad, EventArgs{});
    });
}

} // namespace outpost::pelico
