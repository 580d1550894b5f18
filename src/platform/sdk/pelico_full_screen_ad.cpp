/*
 * Implements loading, showing and closing once for both full-screen ad classes. A load is answered
 * by a queued job that sets loaded; a show spends that flag and hands the simulation a callback,
 * which raises the closing events. Both callbacks hold the ad weakly, so an ad destroyed meanwhile
 * gets no events, though its show still runs out and frees the screen.
 */
#include "platform/sdk/pelico_full_screen_ad.h"

#include "platform/sdk/ad_simulation.h"
#include "platform/sdk/pelico_interstitial_ad.h"
#include "platform/sdk/pelico_load.h"
#include "platform/sdk/pelico_rewarded_video_ad.h"

namespace outpost::pelico {

template <class Ad>
FullScreenAd<Ad>::FullScreenAd(std::weak_ptr<AdSimulation> sim, const char* kind,
                               std::string unit_id)
    : sim_(std::move(sim)), kind_(kind) {
    state_.unit_id = std::move(unit_id);
}

template <class Ad>
void FullScreenAd<Ad>::note(const char* op) const {
    if (auto s = sim_.lock()) s->note({"pelico", kind_, op, state_.unit_id});
}

template <class Ad>
bool FullScreenAd<Ad>::is_loaded() {
    note("is_loaded");
    return state_.loaded;
}

template <class Ad>
void FullScreenAd<Ad>::load() {
    note("load");
    auto sim = sim_.lock();
    if (!sim) return;
    ++state_.loads_pending;
    std::weak_ptr<Ad> self = this->weak_from_this();
    AdSimulation* s = sim.get();
    sim->after(sim->timing.load_latency, [self, s] {
        auto ad = self.lock();
        if (ad) answer_load(*ad, ad->state_, *s);
    });
}

template <class Ad>
void FullScreenAd<Ad>::show_for(double AdTiming::*length, void (*on_watched)(Ad&)) {
    note("show");
    auto sim = sim_.lock();
    // A refused show returns before loaded is cleared, so the ad stays available for a later try.
    if (!sim || !state_.loaded || sim->screen_taken()) return;
    // loaded and shown are separate flags, so the next ad can be loaded while this one is still on
    // screen.
    state_.loaded = false;
    state_.shown = true;
    std::weak_ptr<Ad> self = this->weak_from_this();
    sim->begin_show(std::string("pelico ") + kind_, sim->timing.*length,
                    [self, on_watched](bool watched) {
                        auto ad = self.lock();
                        if (!ad) return;
                        // The simulation has freed the screen by now and shown is cleared before
                        // any handler runs, so a handler can show an ad that is already loaded.
                        ad->state_.shown = false;
                        // An ad closed early arrives with watched false and goes straight to
                        // on_closed.
                        if (watched && on_watched) on_watched(*ad);
                        ad->on_closed.raise(*ad, EventArgs{});
                    });
}

// The network's full-screen ads; the template is not for use beyond them.
template class FullScreenAd<InterstitialAd>;
// The member definitions are in this .cpp, so a further ad class needs its own instantiation here
// or its calls will not link.
template class FullScreenAd<RewardedVideoAd>;

} // namespace outpost::pelico
